// MENUFAIL's line on how to repair a failure of the menu, by its exit code.
#pragma once
#include "platform/text.h"

// MENUFAIL, below the lines on the start files: one line (German, below 80
// columns, a blank first) for the menu's exit code; installCommand is what
// to type for INSTALL ("INSTALL C:"). False when there is nothing to repair
// (a break by the user) or the lines on the start files say it already (a
// refused switch, 96).
bool RepairLine(u8 code, const Text& installCommand, Text& line);
