/*
 * Restarts through the BIOS; the jump never returns, so it comes last.
 */
#include "common/restart.h"

#include "platform/bios_reset.h"
#include "platform/disk_flush.h"

void RestartMachine(u16 resetFlag) {
    FlsFlushDisks();
    RstSetFlag(resetFlag);
    RstJump();
}
