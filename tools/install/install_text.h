// INSTALL's words on the screen (German, CP437), one line each call. The
// paths come in as INSTALL uses them: root "C:", directory "C:\MIRSANT".
#pragma once
#include "platform/text.h"

// lead + path + tail as one line.
void SayWith(const char* lead, const Text& path, const char* tail);
// How to call INSTALL (the last line is left to the caller).
void SayUsage();
// "  INSTALL braucht N KB" + freeWord + "M KB." (needed rounded up, free down).
void SayRoom(const char* freeWord, u32 neededBytes, u32 freeBytes);
// What the DOS error on path (a file, or a directory being made) means; for
// a drive, directory or file DOS did not find (15, 3, 2), which of path it
// was: for 3 the directory path lies in.
void AppendWords(Text& line, const Text& path, u16 error);
// The target is not the drive DOS started from (boot "A:"), whose start
// files alone DOS reads.
void SayNotTheBootDrive(const Text& boot, const Text& root);

// What a finished run found and made, for its closing text. Index 0 of the
// pairs is AUTOEXEC, 1 CONFIG.
struct InstallOutcome {
    bool listWasThere;         // MIRSANT.DAT was there before the run, whole or not
    bool listMade;             // this run wrote the standard list
    bool listSetAside;         // ... because the old one was damaged, now under setAsideName
    Text setAsideName;         // "MIRSANT.ALT"
    bool settingsMade;         // MIRSANT.CFG was missing and is new
    bool originalMade[2];      // AUTOEXEC.ORG, CONFIG.ORG were missing and are new
    bool startFileMissing[2];  // the start file was not there: what came from it is empty
    u32 slotsMade;             // bit 2 * (n - 1) + pair: AUTOEXEC.nnn or CONFIG.nnn made from its .ORG
    bool programsWritten;      // some program or MENU.BAT was written (else all were as on the floppy)
    bool foundConfiguration;   // some slot, .ORG, list or settings file was there and is kept
};
// The closing text: what is where now, what was found and what was made,
// and the command to type next.
void SayDone(const InstallOutcome& o, const Text& root, const Text& dir);
// Slot n's file of a pair ("AUTOEXEC.003").
void SlotName(u16 n, u16 pair, Text& out);
