// The simulated disks write through at once; the flush is only recorded, so
// that tests can see it was made before a restart.
#include "platform/disk_flush.h"

#include "platform/host/machine.h"

void FlsFlushDisks() { host::LogEvent("flush"); }
