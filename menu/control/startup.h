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
// StartUp, last: busy wait for n changes of the clock second, one dot each,
// then a line end.
void DotPause(u16 n);
