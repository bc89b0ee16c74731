// menufail N: MENU.BAT runs it when the menu has ended with a failure code N
// (4 or more). Back in text mode it says in words what failed, what became
// of the start files, and waits for a key. The menu's own message stays
// above it when the menu failed in text mode; a graphics screen is replaced.
// It ends with code 0; MENU.BAT stops after it whatever its code.
#include "console/console.h"
#include "platform/dos_process.h"
#include "platform/keyboard_bios.h"
#include "platform/program.h"
#include "tools/countdown/count_parameter.h"
#include "tools/menufail/failure_text.h"

const char programUsage[] =
    "menufail N    say in German why the menu ended with failure code N, wait for a key\n";

namespace {

enum { RefusedSwitch = 96, UserBreak = 255 };

// What became of the start files, a line each. The menu writes both in full
// beside the old ones before it puts them in place, so a failure never
// leaves them changed, and a fatal error comes before any switch.
const char* const filesUnchanged[] = {" AUTOEXEC.BAT und CONFIG.SYS sind dabei nicht verändert worden.", nullptr};
// 96: a switch refused because the start-up recovery could not settle the
// target; the pair may stand under the switch's names, and only a start of
// the menu that DOS lets finish puts it back.
const char* const filesUnsettled[] = {
    " AUTOEXEC.BAT und CONFIG.SYS stehen vielleicht noch als MIRSANT1.OLD und",
    " MIRSANT2.OLD im Ziel. Den Rechner so nicht neu starten: erst die Ursache",
    " beheben (etwa einen Schreibschutz), dann das Menü wieder aufrufen.",
    nullptr,
};
// 255: a break may come after a switch has finished; it never stops one
// halfway.
const char* const filesAfterBreak[] = {" AUTOEXEC.BAT und CONFIG.SYS sind beide die alten oder beide die gewählten.",
                                       nullptr};

}  // namespace

void ProgramMain() {
    ConStart();
    Text line, word;
    PrcCommandLine(line);
    FirstParameter(line, word);
    const u16 code = CountFromParameter(word);

    ConLineEnd();
    // A break is the user's own doing, not a failure: no red heading.
    if (code == UserBreak) {
        SetTextColours(15, 1);
        ConWrite(" Das Startmenü ist abgebrochen worden: ");
    } else {
        SetTextColours(15, 4);
        ConWrite(" Das Startmenü ist mit einem Fehler beendet worden: ");
    }
    SetTextColours(7, 0);
    ConLineEnd();
    Text words;
    TextSet(words, " ");
    AppendFailureWords(words, code);
    ConWriteTextLine(words);
    const char* const* files = code == RefusedSwitch ? filesUnsettled : code == UserBreak ? filesAfterBreak : filesUnchanged;
    for (; *files; ++files) ConWriteLine(*files);
    ConLineEnd();
    SetTextColours(15, 1);
    ConWrite(" Weiter mit einer beliebigen Taste ");
    SetTextColours(7, 0);
    ConLineEnd();
    // Straight from the BIOS, past the console's break handling: Ctrl+Break
    // here is one more key.
    KbdRead();
    PrcExit(0);
}
