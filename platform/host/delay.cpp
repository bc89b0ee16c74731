// Busy waits on the virtual clock: time runs on, the script and front ends
// are served.
#include "platform/delay.h"

#include "platform/host/machine.h"

u32 DlyClock() {
    host::Charge(host::CostPortRead);
    return u32(host::NowMicros() * DlyClocksPerSecond / 1000000);
}

void DlyMilliseconds(u16 ms) { host::Advance(uint64_t(ms) * 1000); }
