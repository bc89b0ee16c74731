// The run-time error stop: a file operation failed that no caller handles.
// Writes "Runtime error " and the number (the screen stays in its mode) and
// ends the program. The exit code is the number, except that 0 to 3 would
// read as the quit, warm-start, cold-start and editor commands to the calling
// batch file, 255 as a break by the user and numbers past 255 would wrap;
// those end with ExitRuntimeError instead. Beside DOS's numbers, the menu's
// own for what DOS reports as success: ErrorShortRead, ErrorDiskFull
// (common/exit_codes.h).
#pragma once
#include "common/exit_codes.h"
#include "platform/types.h"

[[noreturn]] void RuntimeError(u16 number);
