// The DOS file device back to its start state (no mounts, no attributes held,
// no faults, no free-space limits, every handle closed). Called by the
// machine's set-up before it mounts the drives, so that each StartForTest
// begins on a fresh device.
#pragma once

namespace host {

void FilesReset();
// The same, but the drives stay mounted as they are: for a machine reused
// from one run to the next (the fuzz targets), where mounting again would
// cost more than the run.
void FilesResetKeepingMounts();

}  // namespace host
