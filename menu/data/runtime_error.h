// The run-time error stop: a file operation failed that no caller handles.
// Writes "Runtime error " and the number (the screen stays in its mode) and
// ends the program. The exit code is the number, except that 0 to 3 would
// read as the quit, warm-start, cold-start and editor commands to the calling
// batch file, 255 as a break by the user and numbers past 255 would wrap;
// those end with RuntimeErrorExitCode instead.
#pragma once
#include "platform/types.h"

enum {
    RuntimeErrorExitCode = 99,
    // Numbers for failures DOS reports as success: a read that returns fewer
    // bytes than a fixed-size field needs, a write the disk had no room for.
    DiskReadError = 100,
    DiskWriteError = 101,
};

[[noreturn]] void RuntimeError(u16 number);
