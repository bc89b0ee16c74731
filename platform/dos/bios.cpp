// Video BIOS (INT 10h), keyboard BIOS (INT 16h) and the reset.
#include "platform/bios_reset.h"
#include "platform/dos/dos.h"
#include "platform/keyboard_bios.h"
#include "platform/video_bios.h"

namespace {

struct Regs {
    u16 ax, bx, cx, dx;
};

void Int10(Regs& r) {
    asm volatile(DOS_INT(0x10)
                 : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx)
                 :
                 : "si", "di", "memory", "cc");
}

void Int10(u16 ax, u16 bx = 0, u16 cx = 0, u16 dx = 0) {
    Regs r{ax, bx, cx, dx};
    Int10(r);
}

}  // namespace

void VidSetMode(u8 mode) { Int10(mode); }  // 00h: set mode

u8 VidGetMode() {
    Regs r{0x0F00, 0, 0, 0};  // 0Fh: current mode
    Int10(r);
    return u8(r.ax);
}

void VidSetCursorShape(u8 startLine, u8 endLine) { Int10(0x0100, 0, u16(startLine << 8 | endLine)); }  // 01h

void VidSetCursorPos(u8 row, u8 column) { Int10(0x0200, 0, 0, u16(row << 8 | column)); }  // 02h, page 0

void VidGetCursorPos(u8& row, u8& column) {
    Regs r{0x0300, 0, 0, 0};  // 03h, page 0
    Int10(r);
    row = u8(r.dx >> 8);
    column = u8(r.dx);
}

// ES:DX = the table; ES is our segment already.
void VidSetPaletteRegisters(const u8* registers17) {
    Int10(0x1002, 0, 0, u16(u32(registers17)));  // 1002h: all palette registers and border
}

void VidSetDacBlock(u16 first, u16 count, const u8* rgb) {
    Int10(0x1012, first, count, u16(u32(rgb)));  // 1012h: block of DAC registers
}

FarPtr VidGetFontAddress(u8 bh) {
    u16 seg = 0x1130, off = u16(bh << 8);
    // 1130h returns ES:BP; both go back before the compiler sees them.
    asm volatile(
        "pushl %%ebp\n\tpushw %%es\n\tint $0x10\n\tmovw %%es, %%ax\n\tmovw %%bp, %%bx\n\tpopw %%es\n\tpopl %%ebp"
        : "+a"(seg), "+b"(off)
        :
        : "cx", "dx", "si", "di", "memory", "cc");
    return FarPtr{seg, off};
}

bool VidGetDisplayCombination(u8& active) {
    Regs r{0x1A00, 0, 0, 0};  // 1A00h: read display combination
    Int10(r);
    if (u8(r.ax) != 0x1A) return false;
    active = u8(r.bx);
    return true;
}

bool VidEgaPresent() {
    Regs r{0x1200, 0xFF10, 0, 0};  // 12h BL=10h: EGA information; BL stays 10h without one
    Int10(r);
    return u8(r.bx) != 0x10;
}

void VidTeletype(u8 ch, u8 colour) { Int10(u16(0x0E00 | ch), colour); }  // 0Eh, page 0

namespace {

// ZF set: no key waiting (01h).
u16 Int16(u16 ax, bool& zero) {
    asm volatile(DOS_INT_KEEPING(0x16, DOS_AX_OUT) : "+a"(ax), "=@ccz"(zero) : : "memory");
    return ax;
}

}  // namespace

bool KbdTest() {
    bool none;
    Int16(0x0100, none);  // 01h: key waiting?
    return !none;
}

u16 KbdRead() {
    bool zero;
    return Int16(0x0000, zero);  // 00h: wait for a key
}

void RstSetFlag(u16 flag) { FarSet16(BiosDataSeg, 0x72, flag); }

// Under a memory manager the CPU is in virtual-8086 mode, where a jump into
// the BIOS runs its power-on code under the manager; the keyboard
// controller's reset line (command FEh) restarts the real processor, and
// managers pass it on.
void RstPulseResetLine() {
    asm volatile("cli" : : : "memory");
    for (u16 i = 0; i < 0xFFFF && (PortIn8(0x64) & 2); ++i) {  // input buffer full
    }
    PortOut8(0x64, 0xFE);
    for (u16 i = 0; i < 0xFFFF; ++i) PortIn8(0x64);  // some 65 ms of bus cycles for the pulse
    asm volatile("sti" : : : "memory");
}

// Only when the pulse has not restarted the machine, the far jump of old.
void RstJump() {
    RstPulseResetLine();
    asm volatile("cli\n\tljmp $0xFFFF, $0x0000");
    __builtin_unreachable();
}
