// What this run has done to the target's start files and how it ended, kept
// where MENUFAIL finds it after a failure (common/menu_outcome): the menu and
// MENUFAIL then say the same about what is in place.
#pragma once
#include "platform/types.h"

// StartUp, before anything can fail: nothing changed yet, still running.
void RecordRunStart();
// Whenever the pair in place changes (files: a StartFiles value; slot for
// FilesSwitched), at once, so that a break after it finds it noted too.
void RecordStartFiles(u8 files, u8 slot);
// The menu's own ways out (EndProgram, FatalErrorExit, the run-time error
// stop), just before they end: the exit code.
void RecordExit(u8 code);
