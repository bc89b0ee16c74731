// KBCRESET.COM: the restart through the keyboard controller's reset line
// alone, without the far jump behind it. On a machine that restarts on the
// pulse nothing after it runs; where it returns, the program says so and
// ends with exit code 1.
#include "console/console.h"
#include "platform/bios_reset.h"
#include "platform/dos_process.h"
#include "platform/program.h"

const char programUsage[] = "";

void ProgramMain() {
    ConStart();
    RstSetFlag(0x1234);
    RstPulseResetLine();
    ConWrite("KEIN NEUSTART\r\n");
    PrcExit(1);
}
