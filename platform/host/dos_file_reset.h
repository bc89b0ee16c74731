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
// Counts the calls that may have changed a mounted drive (create, write,
// delete, rename, attributes, new directory), whether or not they succeeded:
// lets a fuzz harness know that the files it wrote are still as it left them.
unsigned long FilesChanges();
// Keeps what each DOS path was found to be on the host until a call counted
// above, a mount or FilesForgetLookups, for a caller that changes the drives
// itself only through files it names and then says so. Off after FilesReset
// (FilesResetKeepingMounts keeps it, with what it holds).
void FilesKeepLookups(bool on);
void FilesForgetLookups();

}  // namespace host
