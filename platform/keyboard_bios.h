// Keyboard BIOS (INT 16h). Used by the console only.
#pragma once
#include "platform/types.h"

// Function 01h: whether a key is waiting; takes nothing.
bool KbdTest();
// Function 00h: waits for and takes a key; scan code in the high byte,
// character code in the low byte.
u16 KbdRead();
