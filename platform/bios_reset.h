// BIOS data area reset flag and the processor's reset entry. Used by coldboot.
#pragma once
#include "platform/types.h"

// Stores the word at 0040h:0072h (1234h: warm start; anything else: cold start).
void RstSetFlag(u16 flag);
// Far jump to FFFFh:0000h. Never returns.
[[noreturn]] void RstJump();
