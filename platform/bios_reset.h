// BIOS data area reset flag, the keyboard controller's reset line and the
// processor's reset entry. Used by the restart helpers.
#pragma once
#include "platform/types.h"

// Stores the word at 0040h:0072h (1234h: warm start; anything else: cold start).
void RstSetFlag(u16 flag);
// Pulses the CPU's reset line through the keyboard controller (port 64h,
// command FEh, interrupts off), which memory managers running DOS in V86 mode
// pass on as a real reset. Returns only on a machine without one.
void RstPulseResetLine();
// The restart: the reset-line pulse, then, should the machine still run, the
// far jump to FFFFh:0000h. Never returns.
[[noreturn]] void RstJump();
