// BIOS reset: the flag word at 0040h:0072h and the jump to FFFFh:0000h, which
// ends the simulated run.
#include "platform/bios_reset.h"

#include <cstdio>

#include "platform/host/devices.h"

namespace host {

namespace {
u16 resetFlag = 0;
}

void ResetClear() { resetFlag = 0; }

}  // namespace host

void RstSetFlag(u16 flag) { host::resetFlag = flag; }

// The simulated PC restarts on the pulse as a real one does.
void RstPulseResetLine() { RstJump(); }

void RstJump() {
    char text[16];
    std::snprintf(text, sizeof text, "reset %04X", unsigned(host::resetFlag));
    host::LogEvent(text);
    host::EndRun(host::StatusRestart);
}
