// DOSFLUSH.COM: writes back what DOS still holds in its buffers, as the
// restart helpers do before they jump into the BIOS. A batch file that has
// just appended to a log runs it, so the log is on the disk when a test
// stops the machine from outside.
#include "platform/disk_flush.h"
#include "platform/program.h"

const char programUsage[] = "";

void ProgramMain() { FlsFlushDisks(); }
