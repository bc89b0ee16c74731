// Text cells, user break, speaker, VGA status port, frame buffer, x87.
#include "platform/dos/dos.h"
#include "platform/fp_math.h"
#include "platform/frame_buffer.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"
#include "platform/user_break.h"
#include "platform/vga_ports.h"

namespace {

// Mode 7 keeps its cells at B000h, every colour text mode at B800h; the BIOS
// notes the mode at 0040h:0049h.
u16 TextSegment() { return FarGet8(BiosDataSeg, 0x49) == 7 ? 0xB000 : 0xB800; }

enum : u16 { FrameSeg = 0xA000 };

// 1/0 with the exceptions masked (as FNINIT leaves them) is +inf; compared
// with its negation, C3 (status bit 14) is set for "equal" and for
// "unordered", the two answers a projective unit may give.
bool InfinitiesEqual() {
    static const float zero = 0.0f;
    u16 status;
    asm volatile(
        "fld1\n\tfdivs %1\n\t"   // +inf (memory operand: no operand-order doubt)
        "fld %%st(0)\n\tfchs\n\t"  // -inf, +inf
        "fcompp\n\tfnstsw %0"
        : "=m"(status)
        : "m"(zero)
        : "memory", "st", "st(1)");
    return (status & 0x4000) != 0;
}

}  // namespace

u16 TxsGetCell(u16 index) { return FarGet16(TextSegment(), u16(index * 2)); }

void TxsSetCell(u16 index, u16 cell) { FarSet16(TextSegment(), u16(index * 2), cell); }

bool BrkPending() { return dosBreakFlag != 0; }

void BrkClear() { dosBreakFlag = 0; }

// PIT channel 2 in square-wave mode drives the speaker through port 61h.
void SpkOn(u16 hz) {
    if (hz < 19) hz = 19;  // the divisor must fit 16 bits
    u16 divisor = u16(1193182u / hz);
    PortOut8(0x43, 0xB6);
    PortOut8(0x42, u8(divisor));
    PortOut8(0x42, u8(divisor >> 8));
    PortOut8(0x61, PortIn8(0x61) | 3);
}

void SpkOff() { PortOut8(0x61, PortIn8(0x61) & 0xFC); }

u8 VgaReadStatus1() { return PortIn8(0x3DA); }

void FbSetByte(u16 offset, u8 value) { FarSet8(FrameSeg, offset, value); }

void FbMoveWords(u16 dst, u16 src, u16 words) {
    // DS and ES on the frame buffer for one REP MOVSW, lowest address first.
    u32 s = src, d = dst, n = words;
    asm volatile(
        "pushw %%ds\n\tpushw %%es\n\tmovw %w3, %%ds\n\tmovw %w3, %%es\n\tcld\n\trep movsw\n\tpopw %%es\n\tpopw %%ds"
        : "+S"(s), "+D"(d), "+c"(n)
        : "a"(u16(FrameSeg))
        : "memory");
}

// Found once: FNINIT, then FNSTSW must store a zero status and FNSTCW the
// initial control word. With CR0.EM set (the BIOS found no unit) every x87
// instruction traps, so then none is tried. A 287 answers all that too but
// lacks FSIN and FCOS; it tells itself apart by its projective infinity
// (the default after FNINIT, which a 387 no longer knows): +inf and -inf
// compare equal there.
bool FpPresent() {
    static u8 found;  // 0 not yet looked, 1 none or a 287, 2 a 387 or later
    if (!found) {
        u16 msw, status = 0x5A5A, control = 0;
        asm volatile("smsw %0" : "=r"(msw));
        found = 1;
        if (!(msw & 4)) {
            asm volatile("fninit\n\tfnstsw %0" : "+m"(status) : : "memory");
            if (u8(status) == 0) {
                asm volatile("fnstcw %0" : "=m"(control) : : "memory");
                if ((control & 0x103F) == 0x003F && !InfinitiesEqual()) found = 2;
            }
        }
    }
    return found == 2;
}

double FpSin(double x) {
    asm("fsin" : "+t"(x));
    return x;
}

double FpCos(double x) {
    asm("fcos" : "+t"(x));
    return x;
}
