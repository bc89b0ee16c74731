#include "menu/control/startup.h"

#include "common/command_words.h"
#include "common/file_entries.h"
#include "common/paths.h"
#include "console/console.h"
#include "menu/base/ending.h"
#include "menu/base/random.h"
#include "menu/base/run_record.h"
#include "menu/base/state.h"
#include "menu/control/self_check.h"
#include "menu/data/config_list.h"
#include "menu/data/file_functions.h"
#include "menu/data/file_paths.h"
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
    const u16 error = FilFindFirst(pattern, AnyEntry);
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

    // Without any backslash in the program's path the files are looked for
    // in the current directory.
    if (!ProgramDirectory(programDir)) TextSet(programDir, ".");
    UpperCase(programDir);
    // The command-line tail comes with its leading blank.
    Text line;
    PrcCommandLine(line);
    FirstWord(line, targetDrive, SpaceTabBlanks);
    UpperCase(targetDrive);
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
    ProgramFilePath("M_EDIT.BAT", batch);
    DeleteIfExists(batch);
    CheckConfigFiles();
    DotPause(1);
}
