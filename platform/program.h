// The entry point every program provides. The build's start-up code (the COM
// start-up on DOS, main() of the simulated PC on the host) calls it once;
// returning from it ends the program with exit code 0.
#pragma once

void ProgramMain();

// One line or more describing the program's own command line, printed by the
// host machine's --help after the machine options. Provided by each program.
extern const char programUsage[];
