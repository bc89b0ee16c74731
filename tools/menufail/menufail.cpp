// menufail N: MENU.BAT runs it when the menu has ended with a failure code N
// (4 or more). Back in text mode it says in words what failed, what became
// of the start files, how to repair it, waits for a key and ends with N, so
// that a batch file that called MENU.BAT sees the failure in ERRORLEVEL.
// The menu's own message stays above it when the menu failed in text mode;
// a graphics screen is replaced. What became of the start files it learns
// from the menu's word in memory (common/menu_outcome); without a word that is
// this failure's, it says only what the code alone tells.
#include "common/command_words.h"
#include "common/exit_codes.h"
#include "common/failure_text.h"
#include "common/menu_outcome.h"
#include "console/console.h"
#include "platform/dos_process.h"
#include "platform/keyboard_bios.h"
#include "platform/program.h"
#include "tools/menufail/repair_text.h"

const char programUsage[] =
    "menufail N    say in German why the menu ended with failure code N (0..255),\n"
    "              what became of the start files and how to repair it; wait for a\n"
    "              key and end with N (a missing or malformed N: usage, code 1)\n";

namespace {

// Beyond the menu's own StartFiles values: what the code alone tells.
enum : u8 { FilesAfterBreak = 100, FilesUnknown };

// The code: one word of decimal digits alone, 0 to 255.
bool ReadCode(u8& code) {
    // Static, off the start's stack frame: the program stays smaller so.
    static Text line, word;
    PrcCommandLine(line);
    const u16 after = NextWord(line, 0, word, ControlBlanks);
    if (word.len == 0) return false;
    u16 value = 0;
    for (u16 i = 0; i < word.len; ++i) {
        if (word.ch[i] < '0' || word.ch[i] > '9') return false;
        value = u16(value * 10 + (word.ch[i] - '0'));
        if (value > 255) return false;
    }
    NextWord(line, after, word, ControlBlanks);
    if (word.len != 0) return false;
    code = u8(value);
    return true;
}

[[noreturn]] void Usage() {
    ConWriteLine("Aufruf: MENUFAIL Code          zum Beispiel: MENUFAIL 5");
    ConWriteLine("Sagt, warum das Menü mit diesem Code (4 bis 255) beendet worden ist, was aus");
    ConWriteLine("AUTOEXEC.BAT und CONFIG.SYS geworden ist und was hilft; endet mit diesem Code.");
    PrcExit(MenuFailUsage);
}

// The menu's word counts only for the failure it tells of: the same code
// from the menu's own end, or for a break a run that never reached its end.
// Without one, a refused switch (96) still says where the files may stand,
// and 98 and 8 without a word come from the start-up code, which refuses
// before the menu has touched anything.
u8 WhatBecameOfTheFiles(u8 code, bool told, const MenuOutcome& word) {
    if (code == ExitSwitchRefused) return FilesUnsettled;
    if (code == ExitUserBreak) return told && !word.ended ? word.files : u8(FilesAfterBreak);
    if (told && word.ended && word.code == code) return word.files;
    if (code == ExitOldMachine || code == ExitNoMemory) return FilesUnchanged;
    return FilesUnknown;
}

// A switch the menu refused because the start-up recovery could not settle
// the target (96), or a run that found it so: the pair may stand under the
// switch's names, and only a start of the menu that DOS lets finish puts it
// back.
const char* const filesUnsettled[] = {
    " AUTOEXEC.BAT und CONFIG.SYS stehen vielleicht noch als MIRSANT1.OLD und",
    " MIRSANT2.OLD im Ziel. Den Rechner so nicht neu starten: erst die Ursache",
    " beheben (etwa einen Schreibschutz), dann das Menü wieder aufrufen.",
    nullptr,
};
const char* const filesUnchanged[] = {" AUTOEXEC.BAT und CONFIG.SYS sind dabei nicht verändert worden.", nullptr};
// The settling at the start found a switch of an earlier run cut short.
const char* const filesFinished[] = {
    " Eine früher unterbrochene Umschaltung ist dabei beendet worden: AUTOEXEC.BAT",
    " und CONFIG.SYS sind jetzt die der damals gewählten Konfiguration.",
    nullptr,
};
const char* const filesPutBack[] = {
    " Eine früher unterbrochene Umschaltung ist dabei zurückgenommen worden:",
    " AUTOEXEC.BAT und CONFIG.SYS sind wieder die von vor dieser Umschaltung.",
    nullptr,
};
// A break may come after a switch has finished; it never stops one halfway.
const char* const filesAfterBreak[] = {" AUTOEXEC.BAT und CONFIG.SYS sind beide die alten oder beide die gewählten.",
                                       nullptr};
const char* const filesUnknown[] = {" Ob AUTOEXEC.BAT und CONFIG.SYS dabei verändert worden sind, ist nicht bekannt.",
                                    nullptr};

void SayWhatBecameOfTheFiles(u8 files, u8 slot) {
    if (files == FilesSwitched) {
        ConWriteLine(" AUTOEXEC.BAT und CONFIG.SYS sind dabei umgeschaltet worden: sie sind jetzt");
        Text line;
        TextSet(line, " die der Konfiguration ");
        TextAppendUnsigned(line, slot);
        TextAppend(line, ".");
        ConWriteTextLine(line);
        return;
    }
    const char* const* lines = files == FilesUnchanged    ? filesUnchanged
                               : files == FilesFinished   ? filesFinished
                               : files == FilesPutBack    ? filesPutBack
                               : files == FilesUnsettled  ? filesUnsettled
                               : files == FilesAfterBreak ? filesAfterBreak
                                                          : filesUnknown;
    for (; *lines; ++lines) ConWriteLine(*lines);
}

// INSTALL's command for the drive MENUFAIL runs from: the set-up's, as
// MENU.BAT calls it from there.
void InstallCommand(Text& command) {
    Text path;
    PrcProgramPath(path);
    TextSet(command, "INSTALL ");
    if (path.len >= 2 && path.ch[1] == ':') {
        TextAppendChar(command, UpperAscii(path.ch[0]));
        TextAppendChar(command, ':');
    } else {
        TextAppend(command, "C:");
    }
}

}  // namespace

void ProgramMain() {
    ConStart();
    u8 code = 0;
    if (!ReadCode(code)) Usage();
    MenuOutcome word{};
    const bool told = TakeMenuOutcome(word);

    ConLineEnd();
    // A break is the user's own doing, not a failure: no red heading.
    if (code == ExitUserBreak) {
        SetTextColours(15, 1);
        ConWrite(" Das Startmenü ist abgebrochen worden: ");
    } else {
        SetTextColours(15, 4);
        ConWrite(" Das Startmenü ist mit einem Fehler beendet worden: ");
    }
    SetTextColours(7, 0);
    ConLineEnd();
    Text line;
    TextSet(line, " ");
    AppendMenuCodeWords(line, code);
    ConWriteTextLine(line);
    SayWhatBecameOfTheFiles(WhatBecameOfTheFiles(code, told, word), word.slot);
    Text install;
    InstallCommand(install);
    if (RepairLine(code, install, line)) ConWriteTextLine(line);
    ConLineEnd();
    SetTextColours(15, 1);
    ConWrite(" Weiter mit einer beliebigen Taste ");
    SetTextColours(7, 0);
    ConLineEnd();
    // Straight from the BIOS, past the console's break handling: Ctrl+Break
    // here is one more key.
    KbdRead();
    PrcExit(code);
}
