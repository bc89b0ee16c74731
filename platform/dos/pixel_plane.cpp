// Planar VGA memory of modes 12h and 10h: 80 bytes a row, bit 7 leftmost,
// four planes behind each address. The graphics controller is set once per
// primitive and whole bytes are written: fills through set/reset (the colour
// comes from the controller, the bit mask picks the pixels, the latches loaded
// by a read keep the others), images plane by plane through the map mask.
// The registers go back to the BIOS defaults afterwards, since the BIOS
// teletype and the mouse driver draw with them.
#include "platform/dos/dos.h"
#include "platform/pixel_plane.h"

namespace {

enum : u16 { PlaneSeg = 0xA000, Sequencer = 0x3C4, Graphics = 0x3CE, RowBytes = 80 };

void GraphicsReg(u8 index, u8 value) { PortOut16(Graphics, u16(value << 8 | index)); }
void BitMask(u8 mask) { GraphicsReg(0x08, mask); }
void MapMask(u8 planes) { PortOut16(Sequencer, u16(planes << 8 | 0x02)); }

void BeginFill(u8 colour) {
    MapMask(0x0F);
    GraphicsReg(0x00, colour);  // set/reset value
    GraphicsReg(0x01, 0x0F);    // set/reset on all planes
    GraphicsReg(0x03, 0x00);    // replace, no rotation
    GraphicsReg(0x05, 0x00);    // write mode 0
}

// After a fill only set/reset and the bit mask differ from the defaults.
void EndFill() {
    GraphicsReg(0x01, 0x00);
    BitMask(0xFF);
}

void EndDrawing() {
    MapMask(0x0F);
    GraphicsReg(0x03, 0x00);
    BitMask(0xFF);
}

// Latches first, so that the pixels outside the bit mask keep their colour.
inline void Latched(u16 off, u8 value) {
    FarGet8(PlaneSeg, off);
    FarSet8(PlaneSeg, off, value);
}

// rows bytes from off down, each read (the latches) and written back in one
// instruction; the data does not matter, set/reset supplies it. The odd rows
// first, then eight a pass.
void ColumnLoop(u16 off, u16 rows) {
    u16 odd = rows & 7, groups = u16(rows >> 3);
    asm volatile(
        "pushw %%es\n\tmovw %w3, %%es\n\t"
        "jcxz 2f\n"
        "1:\n\torb %%al, %%es:(%%di)\n\taddw $80, %%di\n\tloop 1b\n"
        "2:\n\tmovw %%dx, %%cx\n\tjcxz 4f\n"
        "3:\n\t"
        "orb %%al, %%es:(%%di)\n\torb %%al, %%es:80(%%di)\n\t"
        "orb %%al, %%es:160(%%di)\n\torb %%al, %%es:240(%%di)\n\t"
        "orb %%al, %%es:320(%%di)\n\torb %%al, %%es:400(%%di)\n\t"
        "orb %%al, %%es:480(%%di)\n\torb %%al, %%es:560(%%di)\n\t"
        "addw $640, %%di\n\tloop 3b\n"
        "4:\n\tpopw %%es"
        : "+D"(off), "+c"(odd), "+d"(groups)
        : "b"(u16(PlaneSeg)), "a"(u8(0xFF))
        : "memory", "cc");
}

// One byte column of rows bytes from off down, the bit mask set once.
void FillByteColumn(u16 off, u16 rows, u8 mask) {
    BitMask(mask);
    ColumnLoop(off, rows);
}

// count whole bytes from off: with the bit mask open no latch is needed.
void StoreBytes(u16 off, u16 count) {
    u32 d = off, n = count;
    asm volatile("pushw %%es\n\tmovw %w3, %%es\n\trep stosb\n\tpopw %%es"
                 : "+D"(d), "+c"(n)
                 : "a"(u8(0xFF)), "r"(u16(PlaneSeg))
                 : "memory");
}

// n bytes from fromSeg:from to toSeg:to by string moves.
void MoveBytes(u16 toSeg, u16 to, u16 fromSeg, u16 from, u16 n) {
    u32 d = to, s = from, c = n;
    asm volatile("pushw %%ds\n\tpushw %%es\n\tmovw %w3, %%es\n\tmovw %w4, %%ds\n\trep movsb\n\tpopw %%es\n\tpopw %%ds"
                 : "+D"(d), "+S"(s), "+c"(c)
                 : "r"(toSeg), "r"(fromSeg)
                 : "memory");
}

// n bytes, each the low byte of the source pair from[k], from[k+1] shifted
// right by shift (8: from[k] itself); the destination byte is read first, so
// that on the VGA the latches hold it. Reads one byte past the n.
void ShiftBytes(u16 toSeg, u16 to, u16 fromSeg, u16 from, u16 n, u8 shift) {
    u16 a = fromSeg, d = toSeg;
    asm volatile(
        "pushw %%ds\n\tpushw %%es\n\tmovw %%dx, %%es\n\tmovw %%ax, %%ds\n\t"
        "movb (%%si), %%ah\n"
        "1:\n\tincw %%si\n\tmovb (%%si), %%al\n\tmovw %%ax, %%dx\n\tshrw %%cl, %%dx\n\t"
        "movb %%es:(%%di), %%dh\n\tmovb %%dl, %%es:(%%di)\n\tincw %%di\n\tmovb %%al, %%ah\n\t"
        "decw %%bx\n\tjnz 1b\n\t"
        "popw %%es\n\tpopw %%ds"
        : "+a"(a), "+d"(d), "+S"(from), "+D"(to), "+b"(n)
        : "c"(u16(shift))
        : "memory", "cc");
}

// The 8 bits of a plane row from bit pos (pos >= -7; bits before 0 are 0).
// The byte after the last is read only when the row has one.
u8 FarBits(FarPtr row, u16 offset, i16 pos, u16 rowBytes) {
    if (pos < 0) return u8(FarGet8(row.seg, u16(row.off + offset)) >> -pos);
    u16 at = u16(pos >> 3);
    u8 shift = u8(pos & 7);
    u16 pair = u16(FarGet8(row.seg, u16(row.off + offset + at)) << 8);
    if (shift && at + 1u < rowBytes) pair |= FarGet8(row.seg, u16(row.off + offset + at + 1));
    return u8(pair << shift >> 8);
}

}  // namespace

void PixSetPixel(u16 x, u16 y, u8 colour) {
    BeginFill(colour);
    BitMask(u8(0x80 >> (x & 7)));
    Latched(u16(y * RowBytes + (x >> 3)), 0xFF);
    EndFill();
}

u8 PixGetPixel(u16 x, u16 y) {
    u16 off = u16(y * RowBytes + (x >> 3));
    u8 mask = u8(0x80 >> (x & 7));
    u8 colour = 0;
    for (u8 plane = 0; plane < 4; ++plane) {
        GraphicsReg(0x04, plane);  // read map select
        if (FarGet8(PlaneSeg, off) & mask) colour |= u8(1 << plane);
    }
    GraphicsReg(0x04, 0x00);
    return colour;
}

namespace {

// Column by column: the left and right edge bytes with their masks, the
// bytes between with string stores. The fill registers are set already.
void FillRows(u16 x1, u16 y1, u16 x2, u16 rows) {
    u16 top = u16(y1 * RowBytes);
    u16 first = x1 >> 3, last = x2 >> 3;
    u8 headMask = u8(0xFF >> (x1 & 7));
    u8 tailMask = u8(0xFF << (7 - (x2 & 7)));
    if (first == last) {
        FillByteColumn(u16(top + first), rows, u8(headMask & tailMask));
        return;
    }
    FillByteColumn(u16(top + first), rows, headMask);
    FillByteColumn(u16(top + last), rows, tailMask);
    if (last > first + 1) {
        BitMask(0xFF);
        for (u16 off = u16(top + first + 1); rows; --rows, off = u16(off + RowBytes))
            StoreBytes(off, u16(last - first - 1));
    }
}

}  // namespace

void PixFillRect(u16 x1, u16 y1, u16 x2, u16 y2, u8 colour) {
    BeginFill(colour);
    FillRows(x1, y1, x2, u16(y2 - y1 + 1));
    EndFill();
}

// Both rows, then the two columns between them, under one set-up.
void PixFillFrame(u16 x1, u16 y1, u16 x2, u16 y2, u8 colour) {
    BeginFill(colour);
    FillRows(x1, y1, x2, 1);
    FillRows(x1, y2, x2, 1);
    if (y2 > y1 + 1) {
        u16 rows = u16(y2 - y1 - 1), off = u16((y1 + 1) * RowBytes);
        FillByteColumn(u16(off + (x1 >> 3)), rows, u8(0x80 >> (x1 & 7)));
        FillByteColumn(u16(off + (x2 >> 3)), rows, u8(0x80 >> (x2 & 7)));
    }
    EndFill();
}

void PixFillColumn(u16 x, u16 y1, u16 y2, u8 colour) {
    BeginFill(colour);
    FillByteColumn(u16(y1 * RowBytes + (x >> 3)), u16(y2 - y1 + 1), u8(0x80 >> (x & 7)));
    EndFill();
}

// A glyph row lands in one byte of VGA memory, or two when x is inside a
// byte: its bits are the bit mask.
void PixWriteGlyphs(u16 x, u16 y, const u8* font, u16 firstRow, u16 rows, const char* text, u16 length, u8 colour) {
    u16 off = u16(y * RowBytes + (x >> 3));
    u8 shift = u8(x & 7);
    BeginFill(colour);
    for (u16 i = 0; i < length; ++i, ++off) {
        const u8* glyph = font + u8(text[i]) * 8 + firstRow;
        u16 at = off;
        for (u16 r = 0; r < rows; ++r, at = u16(at + RowBytes)) {
            u8 bits = glyph[r];
            if (!bits) continue;
            u8 left = u8(bits >> shift), right = u8(bits << (8 - shift));
            if (left) {
                BitMask(left);
                Latched(at, 0xFF);
            }
            if (right) {
                BitMask(right);
                Latched(u16(at + 1), 0xFF);
            }
        }
    }
    EndFill();
}

// Plane by plane through read map select, each screen byte shifted into the
// image's bit positions; the bytes between the two ends by string moves.
void PixGetPlanes(u16 x, u16 y, u16 count, u16 rows, FarPtr image, u16 offset, u16 planeBytes, u16 bit) {
    u16 first = bit >> 3, last = u16((bit + count - 1) >> 3);
    u8 headMask = u8(0xFF >> (bit & 7));
    u8 tailMask = u8(0xFF << (7 - ((bit + count - 1) & 7)));
    if (first == last) headMask &= tailMask;
    // Screen pixels of the bit 7 of the first, second and last byte.
    i16 px = i16(x + first * 8 - bit), second = i16(px + 8), lastPx = i16(px + 8 * (last - first));
    for (u8 plane = 0; plane < 4; ++plane) {
        GraphicsReg(0x04, plane);
        u16 screen = u16(y * RowBytes);
        u16 to = u16(image.off + offset + (3 - plane) * planeBytes);
        for (u16 r = 0; r < rows; ++r, screen = u16(screen + RowBytes), to = u16(to + 4 * planeBytes)) {
            FarSet8(image.seg, u16(to + first), u8(FarBits(FarPtr{PlaneSeg, 0}, screen, px, RowBytes) & headMask));
            if (first == last) continue;
            u16 n = u16(last - first - 1), at = u16(screen + (second >> 3));
            if (n && (second & 7)) ShiftBytes(image.seg, u16(to + first + 1), PlaneSeg, at, n, u8(8 - (second & 7)));
            else if (n) MoveBytes(image.seg, u16(to + first + 1), PlaneSeg, at, n);
            FarSet8(image.seg, u16(to + last), u8(FarBits(FarPtr{PlaneSeg, 0}, screen, lastPx, RowBytes) & tailMask));
        }
    }
    GraphicsReg(0x04, 0x00);
}

// Plane by plane through the map mask; the data rotate register combines the
// image with the latches for the other operations, and the bit mask keeps the
// pixels of the end bytes that lie outside the row. The bytes between the
// ends go with the bit mask open, by string moves where nothing is combined.
void PixPutPlanes(u16 x, u16 y, u16 count, u16 rows, FarPtr image, u16 offset, u16 planeBytes, u16 bit, u8 op) {
    static const u8 function[5] = {0x00, 0x18, 0x10, 0x08, 0x00};
    u8 shift = u8(x & 7);
    u16 last = u16((shift + count - 1) >> 3);
    u8 headMask = u8(0xFF >> shift);
    u8 tailMask = u8(0xFF << (7 - ((shift + count - 1) & 7)));
    if (last == 0) headMask &= tailMask;
    u8 invert = op == PixNot ? 0xFF : 0x00;
    // Image bits of the screen bytes' bit 7: the first, the second, the last.
    i16 pos = i16(bit - shift), second = i16(pos + 8), lastPos = i16(pos + 8 * last);
    GraphicsReg(0x01, 0x00);  // no set/reset: the written byte is the colour bits
    GraphicsReg(0x03, function[op]);
    GraphicsReg(0x05, 0x00);
    // Row by row, all four planes of a row before the next: a row drawn in
    // part would show colours of neither picture.
    u16 screen = u16(y * RowBytes + (x >> 3));
    for (u16 r = 0; r < rows; ++r, screen = u16(screen + RowBytes), offset = u16(offset + 4 * planeBytes)) {
        for (u8 plane = 0; plane < 4; ++plane) {
            MapMask(u8(1 << plane));
            u16 planeRow = u16(offset + (3 - plane) * planeBytes);
            BitMask(headMask);
            Latched(screen, u8(FarBits(image, planeRow, pos, planeBytes) ^ invert));
            if (last == 0) continue;
            u16 n = u16(last - 1);
            BitMask(0xFF);
            if (n && invert) {
                for (u16 k = 1; k < last; ++k)
                    Latched(u16(screen + k), u8(~FarBits(image, planeRow, i16(pos + 8 * k), planeBytes)));
            } else if (n) {
                u16 at = u16(image.off + planeRow + (second >> 3));
                u8 rightShift = (second & 7) ? u8(8 - (second & 7)) : 8;
                if (rightShift == 8 && op == PixCopy) MoveBytes(PlaneSeg, u16(screen + 1), image.seg, at, n);
                else ShiftBytes(PlaneSeg, u16(screen + 1), image.seg, at, n, rightShift);
            }
            BitMask(tailMask);
            Latched(u16(screen + last), u8(FarBits(image, planeRow, lastPos, planeBytes) ^ invert));
        }
    }
    EndDrawing();
}
