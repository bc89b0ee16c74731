// The menu's text-mode start: title box, random seed, directories, buffers,
// fixed texts, the data files and the start-up check of the configuration
// files.
#pragma once
#include "platform/text.h"

// ProgramMain, first: sets all of state.h or ends through FatalError or the
// data files' reports.
void StartUp();
// StartUp, first: the blue title box on a cleared text screen.
void ShowTitleBox();
// StartUp: the program's own path cut before its last backslash (C:\MENU.EXE
// gives C:); never ends with a backslash.
void ProgramDirectory(Text& result);
// StartUp: letters a..z to A..Z in place; every other character unchanged.
void UpperCase(Text& t);
// StartUp, last: busy wait for n changes of the clock second, one dot each,
// then a line end.
void DotPause(u16 n);
