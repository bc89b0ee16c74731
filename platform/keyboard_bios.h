// Keyboard BIOS (INT 16h). Used by the console, and by menufail for a key
// wait that a user break cannot turn into an exit code.
#pragma once
#include "platform/types.h"

// Function 01h: whether a key is waiting; takes nothing.
bool KbdTest();
// Function 00h: waits for and takes a key; scan code in the high byte,
// character code in the low byte.
u16 KbdRead();
