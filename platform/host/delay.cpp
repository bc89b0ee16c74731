// Millisecond busy wait: virtual time runs on, the script and front ends are served.
#include "platform/delay.h"

#include "platform/host/machine.h"

void DlyMilliseconds(u16 ms) { host::Advance(uint64_t(ms) * 1000); }
