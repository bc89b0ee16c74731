// Mouse driver (INT 33h). Without a driver the vector may be empty; calling
// through it would crash, so the reset looks first and says "no mouse".
#include "platform/dos/dos.h"
#include "platform/mouse_driver.h"

namespace {

struct Regs {
    u16 ax, bx, cx, dx;
};

inline __attribute__((always_inline)) void Int33(Regs& r) {
    asm volatile(DOS_INT(0x33) : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx) : : "si", "di", "memory", "cc");
}

void Int33(u16 ax, u16 bx = 0, u16 cx = 0, u16 dx = 0) {
    Regs r{ax, bx, cx, dx};
    Int33(r);
}

}  // namespace

u16 MouReset() {
    if (FarGet16(0, 0x33 * 4) == 0 && FarGet16(0, 0x33 * 4 + 2) == 0) return 0;
    Regs r{0, 0, 0, 0};  // 0: reset and status
    Int33(r);
    return r.ax;
}

void MouShow() { Int33(1); }

void MouHide() { Int33(2); }

void MouRead(i16& x, i16& y, u16& buttons) {
    Regs r{3, 0, 0, 0};  // 3: position and buttons
    Int33(r);
    buttons = r.bx;
    x = i16(r.cx);
    y = i16(r.dx);
}

void MouSetPosition(i16 x, i16 y) { Int33(4, 0, u16(x), u16(y)); }

void MouSetRangeX(i16 minX, i16 maxX) { Int33(7, 0, u16(minX), u16(maxX)); }

void MouSetRangeY(i16 minY, i16 maxY) { Int33(8, 0, u16(minY), u16(maxY)); }

// 9: ES:DX = the masks, ES is our segment.
void MouSetShape(i16 hotX, i16 hotY, const u16* masks32) { Int33(9, u16(hotX), u16(hotY), u16(u32(masks32))); }
