// The running program as DOS sees it: command line, own path, termination.
#pragma once
#include "platform/text.h"

// The command-line tail as DOS passed it (PSP offset 80h on DOS, at most
// 127 characters; the host joins its non-machine arguments with blanks).
// Called by programs that read parameters.
void PrcCommandLine(Text& out);
// The program's own full path, parameter 0 (from the environment block on
// DOS; --program on the host). Called by the menu's start-up.
void PrcProgramPath(Text& out);
// INT 21h function 4Ch: ends the program with the exit code. Called by the
// console's stops and by the programs' ways out.
[[noreturn]] void PrcExit(u8 code);
