// warmboot: restarts the machine at once with a warm start (the BIOS skips
// its memory test). It asks nothing: the menu has asked before it ended
// with its warm-start code.
#include "platform/program.h"
#include "tools/restart/restart.h"

const char programUsage[] =
    "warmboot      restart the computer at once (warm start); no parameters\n";

void ProgramMain() { RestartMachine(WarmStartFlag); }
