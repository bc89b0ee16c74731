// Writing back what DOS and a disk cache still hold in memory. Called by the
// restart helpers and the switch-off notice, just before the machine may
// lose power or jump into the BIOS.
#pragma once

// DOS's buffers to disk; then, when a write-back cache answers the
// installation check, its commit. Returns when everything has been handed to
// the disk; does nothing more when no cache is loaded.
void FlsFlushDisks();
