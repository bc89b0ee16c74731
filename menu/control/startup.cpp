#include "menu/control/startup.h"

#include "console/console.h"
#include "menu/base/ending.h"
#include "menu/base/random.h"
#include "menu/base/run_record.h"
#include "menu/base/state.h"
#include "menu/control/self_check.h"
#include "menu/data/config_list.h"
#include "menu/data/file_functions.h"
#include "menu/data/image_file.h"
#include "menu/data/settings.h"
#include "menu/switch/config_switch.h"
#include "menu/switch/switch_recovery.h"
#include "platform/dos_clock.h"
#include "platform/dos_file.h"
#include "platform/dos_memory.h"
#include "platform/dos_process.h"

// The title box and the header are laid out for a version of four characters.
static_assert(sizeof MIRSANT_VERSION == 5, "MIRSANT_VERSION must have four characters");

static const char* const titleLines[6] = {
    " ╔═════════════════════════════════╗ ",
    " ║            Mirsant              ║ ",
    " ║                                 ║ ",
    " ║            Ver " MIRSANT_VERSION "             ║ ",
    " ║                                 ║ ",
    " ╚═════════════════════════════════╝ ",
};

static const char* const buttonCaption[CommandCount + 1] = {
    "", " Kopieren", " Warmstart", " Kaltstart", "  Editor", "Programmende",
};
static const char* const buttonKeyHint[CommandCount + 1] = {
    "", " [Enter]", "    [W]", "    [K]", "    [E]", "   [ESC]",
};

void ShowTitleBox() {
    ConClear();
    ConNormalColours();
    ConLineEnd();
    for (u16 i = 0; i < 6; ++i) {
        SetTextColours(15, 1);
        ConWrite(titleLines[i]);
        ConNormalColours();
        // What follows in text mode (the pause's dot) is white on black.
        if (i == 5) SetTextColours(15, 0);
        ConLineEnd();
    }
}

void UpperCase(Text& t) {
    for (u16 i = 0; i < t.len; ++i) t.ch[i] = UpperAscii(t.ch[i]);
}

void ProgramDirectory(Text& result) {
    PrcProgramPath(result);
    u16 cut = 0;
    bool found = false;
    for (u16 i = 0; i < result.len; ++i)
        if (result.ch[i] == '\\') {
            cut = i;
            found = true;
        }
    // DOS 3 always passes the full path; without any backslash the files are
    // looked for in the current directory.
    if (found)
        TextCut(result, cut);
    else
        TextSet(result, ".");
}

void DotPause(u16 n) {
    DosTime t;
    ClkGetTime(t);
    u8 second = t.second;
    while (n != 0) {
        ClkGetTime(t);
        if (t.second != second) {
            second = t.second;
            --n;
            ConWriteChar('.');
        }
    }
    ConLineEnd();
}

// The first blank-separated word of the command-line tail (DOS passes the
// tail with its leading blank).
static void FirstWord(Text& t) {
    u16 start = 0;
    while (start < t.len && (t.ch[start] == ' ' || t.ch[start] == '\t')) ++start;
    u16 end = start;
    while (end < t.len && t.ch[end] != ' ' && t.ch[end] != '\t') ++end;
    Text word;
    TextClear(word);
    for (u16 i = start; i < end; ++i) TextAppendChar(word, t.ch[i]);
    TextCopy(t, word);
}

static void ReserveBuffer(u16 bytes, FarPtr& buffer) {
    // A block exactly as large as the buffer is enough.
    if (MemLargestFree() < bytes || !MemReserve(bytes, buffer))
        FatalErrorS("Nicht genug freier Speicher zur Verfügung..");
}

// A target DOS cannot find (a drive that is not there, a directory that does
// not exist) stops the start here, in text mode, rather than after a switch
// the user has confirmed. DOS is asked for the directory the switch writes
// into, in the form the switch names it; an empty one answers "no more
// files", and a drive not ready is left to the switch's own report.
static void CheckTargetDrive() {
    Text pattern;
    TextCopy(pattern, targetDrive);
    TextAppend(pattern, "\\*.*");
    const u16 error = FilFindFirst(pattern, 63);
    if (error != DosErrPathNotFound && error != DosErrInvalidDrive) return;
    const bool driveAlone = targetDrive.len == 2 && targetDrive.ch[1] == ':';
    Text message;
    TextSet(message, driveAlone ? "Ziellaufwerk nicht gefunden: " : "Zielverzeichnis nicht gefunden: ");
    TextAppendText(message, targetDrive);
    FatalError(message);
}

void StartUp() {
    // First, so that whatever ends the run from here leaves MENUFAIL a word.
    RecordRunStart();
    ShowTitleBox();
    DosTime now;
    ClkGetTime(now);
    RandomSeed(((u32(now.hour) * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths);
    CheckProgramImage();
    lastClockMinute = 89;

    ProgramDirectory(programDir);
    UpperCase(programDir);
    PrcCommandLine(targetDrive);
    UpperCase(targetDrive);
    FirstWord(targetDrive);
    if (targetDrive.len == 0) TextSet(targetDrive, "C:");
    CheckTargetDrive();
    // A switch cut short by a power loss is settled before anything reads
    // or touches the target's start files.
    SettleTarget();

    ReserveBuffer(HeaderImage1Size, headerImage1);
    ReserveBuffer(HeaderImage2Size, headerImage2);
    ReserveBuffer(DialogSaveAreaSize, dialogSaveArea);
    for (u16 k = 1; k <= IconCount; ++k) ReserveBuffer(IconImageSize, iconImage[k]);

    for (u16 k = 1; k <= CommandCount; ++k) {
        TextSet(buttonText[k].caption, buttonCaption[k]);
        TextSet(buttonText[k].keyHint, buttonKeyHint[k]);
    }
    for (u16 k = 1; k <= SlotCount; ++k) {
        slotExtension[k][0] = char('0' + k / 100);
        slotExtension[k][1] = char('0' + k / 10 % 10);
        slotExtension[k][2] = char('0' + k % 10);
        slotExtension[k][3] = 0;
    }
    selectedSlot = 1;
    mouseX = 10;
    mouseY = 10;
    mouseButtons = 0;

    ReadConfigList();
    ReadSettings();
    LoadImages();
    Text batch;
    TextCopy(batch, programDir);
    TextAppend(batch, "\\M_EDIT.BAT");
    DeleteIfExists(batch);
    CheckConfigFiles();
    DotPause(1);
}
