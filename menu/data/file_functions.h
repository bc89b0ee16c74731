// The menu's file helpers on top of the DOS file services.
#pragma once
#include "platform/text.h"

// True when DOS find-first with attribute mask 63 matches the path: any
// entry counts, a file (read-only, hidden, system or not), a directory or a
// volume label.
bool FileExists(const Text& path);
// Attributes := archive alone (INT 21h 4301h, CX = 32). The outcome is not
// looked at: a refused change leaves the attributes as they were.
void ClearAttributes(const Text& path);
// If FileExists: ClearAttributes, then delete; a failing delete ends the
// program in the run-time error stop. A missing file is no error.
void DeleteIfExists(const Text& path);
