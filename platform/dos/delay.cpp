// The millisecond wait, timed by PIT channel 0 (1193182 input clocks a
// second). The BIOS runs it in mode 3, where the counter steps by 2, or on
// some machines in mode 2, stepping by 1; an odd reading shows mode 2.
#include "platform/delay.h"
#include "platform/dos/dos.h"

namespace {

u16 ReadCounter0() {
    asm volatile("pushfw\n\tcli" : : : "memory");
    PortOut8(0x43, 0x00);  // latch channel 0
    u16 lo = PortIn8(0x40);
    u16 hi = PortIn8(0x40);
    asm volatile("popfw" : : : "memory", "cc");
    return u16(hi << 8 | lo);
}

u8 counterStep;  // 0 until measured

u8 CounterStep() {
    if (!counterStep) {
        counterStep = 2;
        for (u16 i = 0; i < 64; ++i)
            if (ReadCounter0() & 1) counterStep = 1;
    }
    return counterStep;
}

}  // namespace

void DlyMilliseconds(u16 ms) {
    u32 step = CounterStep();
    u32 wanted = u32(ms) * 1193u * step + u32(ms) * 182u * step / 1000u;  // counter units
    u32 passed = 0;
    u16 last = ReadCounter0();
    while (passed < wanted) {
        u16 now = ReadCounter0();
        passed += u16(last - now);  // counts down and wraps
        last = now;
    }
}
