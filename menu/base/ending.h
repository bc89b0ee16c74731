// The ways the menu ends: the closing animation with an exit code, the fatal
// error report, and the small services used on the way.
// The exit codes are the table's (common/exit_codes.h). A fatal error ends
// with a failure code of its own (4 and above are failures), so that a batch
// file never takes it for a confirmed quit.
#pragma once
#include "common/exit_codes.h"
#include "platform/text.h"

// The confirmation dialogs after a "Ja": CloseInFromEdges, text mode, end
// with code.
[[noreturn]] void EndProgram(u16 code);
// EndProgram: the black frame closing in from all four edges, a millisecond
// pause a step.
void CloseInFromEdges();
// Start-up, graphics start-up and the data files: three beeps, text mode, the
// report with the message, end with ExitFatal.
[[noreturn]] void FatalError(const Text& message);
// FatalError with another failure code (4 or more) for the batch file.
[[noreturn]] void FatalErrorExit(const Text& message, u8 code);
[[noreturn]] void FatalErrorS(const char* message);
// FatalError: 280 Hz for 200 ms, then silence.
void Beep();
// Dialogs and the closing animation: busy wait of ms milliseconds.
void Pause(u16 ms);
// EndProgram and FatalError: closes graphics (nothing when never started) and
// sets 80x25 colour text mode.
void LeaveGraphics();
