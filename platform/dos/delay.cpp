// The busy-wait clock, from PIT channel 0 (1193182 input clocks a second).
// The BIOS runs it in mode 3, where the counter steps by 2, or on some
// machines in mode 2, stepping by 1; an odd reading shows mode 2. A
// resident program may have set a shorter reload than the BIOS's 65536, so
// the wrap is not taken to be at 65536: the counter wraps at the highest
// value seen so far, which the first reading after a wrap all but reaches.
#include "platform/delay.h"
#include "platform/dos/dos.h"

namespace {

// Latch, low byte, high byte with interrupts off, in one statement: split
// over several, the compiler could place its own stack accesses or the
// port calls outside the cli ... popf bracket.
u16 ReadCounter0() {
    u16 count;
    asm volatile(
        "pushfw\n\tcli\n\t"
        "xorb %%al, %%al\n\toutb %%al, $0x43\n\t"  // latch channel 0
        "inb $0x40, %%al\n\tmovb %%al, %%ah\n\t"
        "inb $0x40, %%al\n\txchgb %%al, %%ah\n\t"
        "popfw"
        : "=a"(count)
        :
        : "cc");
    return count;
}

u8 counterStep;   // 0 until measured
u32 highest;      // the highest reading so far: the reload less a step or two
u16 last;         // the previous reading
u32 clocks;       // input clocks so far, modulo 2^32
u8 oddUnit;       // in mode 3: half a clock not yet counted

u8 CounterStep() {
    if (!counterStep) {
        // Each reading after a longer pause than the one before: at a fixed
        // pace (an emulator at fixed cycles) readings a fixed number of
        // input clocks apart could all have one parity in mode 2 too.
        // Behaviour, not the 8254's status: an emulator may count by one in
        // mode 3 as well, and not every one answers the read-back command.
        counterStep = 2;
        for (u16 i = 0; i < 64 && counterStep == 2; ++i) {
            if (ReadCounter0() & 1) counterStep = 1;
            for (u16 j = 0; j < i; ++j) asm volatile("");
        }
        last = ReadCounter0();
        highest = last;
    }
    return counterStep;
}

}  // namespace

u32 DlyClock() {
    const u8 step = CounterStep();
    const u16 now = ReadCounter0();
    if (now > highest) highest = now;
    // Counting down; a reading above the last one came after a wrap.
    u32 passed = now <= last ? u32(last - now) : u32(last) + (highest + step - now);
    last = now;
    if (step == 2) {
        passed += oddUnit;
        oddUnit = u8(passed & 1);
        passed >>= 1;
    }
    clocks += passed;
    return clocks;
}

void DlyMilliseconds(u16 ms) {
    const u32 wanted = u32(ms) * DlyClocksPerMs + u32(ms) * 182u / 1000u;
    const u32 start = DlyClock();
    while (DlyClock() - start < wanted) {
    }
}
