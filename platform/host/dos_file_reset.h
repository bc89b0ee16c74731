// Unit tests only: puts the DOS file device back to its start state (no
// mounts, no attributes held, no faults, no free-space limits, every handle
// closed), so that one test binary can set up many machines in turn.
#pragma once

namespace host {

void FilesReset();

}  // namespace host
