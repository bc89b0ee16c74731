// The menu's file helpers on top of the DOS file services and the shared
// file entries (common/file_entries: the menu asks with AnyEntry).
#pragma once
#include "platform/text.h"

// Attributes := archive alone (INT 21h 4301h, CX = 32). The outcome is not
// looked at: a refused change leaves the attributes as they were.
void ClearAttributes(const Text& path);
// If there is any entry of the name: ClearAttributes, then delete; a failing
// delete ends the program in the run-time error stop. A missing file is no
// error.
void DeleteIfExists(const Text& path);
