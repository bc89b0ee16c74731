// TIMECHK.COM: the busy-wait clock and delay with PIT channel 0 in mode 2
// from the start, as some BIOSes leave it (the counter steps by 1, not 2).
// Ends with the number of checks that failed; puts mode 3 back.
#include "platform/dos_process.h"
#include "platform/program.h"
#include "tests/dosbox/com/pace.h"

const char programUsage[] = "";

void ProgramMain() {
    SetTimer(2, 0);
    u8 failed = 0;
    if (!ClockKeepsPace(18)) ++failed;
    if (!DelayKeepsPace(1000)) ++failed;
    SetTimer(3, 0);
    PrcExit(failed);
}
