// The busy-wait clock and delay against the BIOS tick, for the check
// programs (DOSCHECK in mode 3, TIMECHK in mode 2).
#pragma once
#include "platform/delay.h"
#include "platform/dos/dos.h"

inline u16 BiosTicks() { return FarGet16(BiosDataSeg, 0x6C); }

// PIT channel 0 in mode 2 or 3 with the given reload (0: 65536), as the
// BIOS or a resident program sets it.
inline void SetTimer(u8 mode, u16 reload) {
    asm volatile("cli" : : : "memory");
    PortOut8(0x43, u8(0x30 | mode << 1));
    PortOut8(0x40, u8(reload));
    PortOut8(0x40, u8(reload >> 8));
    asm volatile("sti" : : : "memory");
}

// The BIOS tick (0040:006Ch) stays at 65536 clocks whatever the reload, as
// with a resident program that speeds up the timer and calls the old handler
// at the old rate (DOSBox keeps it so too).
enum : u32 { ClocksPerBiosTick = 65536 };

// Input clocks the busy-wait clock counts over n BIOS ticks, against what
// they must be; within two ticks either way.
inline bool ClockKeepsPace(u16 ticks) {
    const u32 clocksPerTick = ClocksPerBiosTick;
    u16 t = BiosTicks();
    while (BiosTicks() == t) DlyClock();
    const u32 start = DlyClock();
    t = BiosTicks();
    while (u16(BiosTicks() - t) < ticks) DlyClock();
    const u32 counted = DlyClock() - start;
    const u32 wanted = ticks * clocksPerTick;
    return counted + 2 * clocksPerTick > wanted && counted < wanted + 2 * clocksPerTick;
}

// DlyMilliseconds(ms) against the BIOS tick.
inline bool DelayKeepsPace(u16 ms) {
    const u32 clocksPerTick = ClocksPerBiosTick;
    u16 t = BiosTicks();
    while (BiosTicks() == t) {
    }
    t = BiosTicks();
    DlyMilliseconds(ms);
    const u32 ticks = u16(BiosTicks() - t);
    const u32 wanted = u32(ms) * 1193u / clocksPerTick;
    return ticks + 2 > wanted && ticks < wanted + 2;
}
