// The simulated PC has no other program to hand the time to: the call costs
// no virtual time, so every timing stays as it was. Counted for the tests.
#include "platform/idle.h"

#include "platform/host/devices.h"

namespace {
uint64_t releases = 0;
}

void IdlReleaseSlice() { ++releases; }

uint64_t host::IdleReleases() { return releases; }
