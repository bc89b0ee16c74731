// The machine restart of coldboot and warmboot.
#pragma once
#include "platform/types.h"

enum : u16 {
    WarmStartFlag = 0x1234,  // the BIOS skips its memory test
    ColdStartFlag = 0x7F7F,  // any other value: a full cold start
};

// Writes back DOS's buffers and a write-back cache first: the start files
// the menu has just written may otherwise still be in memory when the BIOS
// takes over. Then the reset flag and the jump into the BIOS.
[[noreturn]] void RestartMachine(u16 resetFlag);
