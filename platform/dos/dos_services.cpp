// INT 21h: clock, the program as DOS sees it, and memory blocks.
#include "platform/dos/dos.h"
#include "platform/dos_clock.h"
#include "platform/dos_memory.h"
#include "platform/dos_process.h"

void ClkGetTime(DosTime& t) {
    u16 ax = 0x2C00, cx = 0, dx = 0;  // 2Ch: get time
    asm volatile(DOS_INT_KEEPING(0x21, DOS_CX_DX_OUT) : "+a"(ax), "+c"(cx), "+d"(dx) : : "memory", "cc");
    t.hour = u8(cx >> 8);
    t.minute = u8(cx);
    t.second = u8(dx >> 8);
    t.hundredths = u8(dx);
}

void ClkGetDate(DosDate& d) {
    u16 ax = 0x2A00, cx = 0, dx = 0;  // 2Ah: get date
    asm volatile(DOS_INT_KEEPING(0x21, DOS_AX_OUT DOS_CX_DX_OUT) : "+a"(ax), "+c"(cx), "+d"(dx) : : "memory", "cc");
    d.year = cx;
    d.month = u8(dx >> 8);
    d.day = u8(dx);
    d.weekday = u8(ax);
}

void PrcCommandLine(Text& out) {
    TextClear(out);
    u8 count = dosCommandTail[0];
    if (count > 127) count = 127;
    for (u8 i = 1; i <= count && dosCommandTail[i] != '\r'; ++i) TextAppendChar(out, char(dosCommandTail[i]));
}

void PrcProgramPath(Text& out) { TextSet(out, dosProgramPath); }

void PrcExit(u8 code) { dosExit(code); }

u32 MemLargestFree() {
    u16 ax = 0x4800, bx = 0xFFFF;
    // 48h with more paragraphs than there are: fails, BX = the largest block.
    asm volatile(DOS_INT(0x21) : "+a"(ax), "+b"(bx) : : "cx", "dx", "si", "di", "memory", "cc");
    return u32(bx) * 16;
}

bool MemReserve(u16 bytes, FarPtr& block) {
    u16 ax = 0x4800;  // 48h: allocate; on failure BX = the largest block
    bool failed;
    u16 paragraphs = u16((u32(bytes) + 15) >> 4);
    asm volatile(DOS_INT(0x21)
                 : "+a"(ax), "=@ccc"(failed), "+b"(paragraphs)
                 :
                 : "cx", "dx", "si", "di", "memory");
    if (failed) return false;
    block.seg = ax;
    block.off = 0;
    return true;
}

u8 MemGetByte(FarPtr p, u16 offset) { return FarGet8(p.seg, u16(p.off + offset)); }

void MemSetByte(FarPtr p, u16 offset, u8 value) { FarSet8(p.seg, u16(p.off + offset), value); }
