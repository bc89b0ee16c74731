// The machine's own clock for the test programs: PIT channel 0 read with the
// BIOS tick (BENCH.COM times the menu's drawing with it, STANDIN.COM the time
// a batch file takes between two programs).
#pragma once
#include "platform/dos/dos.h"

// Mode 2 with the full divisor: the counter steps by one input clock and the
// BIOS tick keeps its rate, so tick and counter together make one clock.
inline void CounterMode(u8 mode) {
    PortOut8(0x43, u8(0x30 | mode << 1));
    PortOut8(0x40, 0);
    PortOut8(0x40, 0);
}

// Input clocks (1193182 a second) since some start, wrapping at 2^32.
// The flags travel in a register, not on the stack: each asm statement leaves
// SP as it found it, so the compiler's own stack accesses between them hold.
inline u32 Clocks() {
    u16 flags;
    asm volatile("pushfw\n\tpopw %0\n\tcli" : "=r"(flags) : : "memory");
    PortOut8(0x43, 0x00);
    u16 lo = PortIn8(0x40);
    u16 count = u16(PortIn8(0x40) << 8 | lo);
    u16 ticks = FarGet16(BiosDataSeg, 0x6C);
    PortOut8(0x20, 0x0A);  // the PIC's request register: a tick not yet counted
    bool pending = PortIn8(0x20) & 1;
    asm volatile("pushw %0\n\tpopfw" : : "r"(flags) : "memory", "cc");
    if (pending && count > 0x8000) ++ticks;
    return (u32(ticks) << 16) + u32(u16(0 - count));
}

