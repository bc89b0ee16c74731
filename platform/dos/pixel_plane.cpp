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

// Inline: a call costs more than the port write itself.
[[gnu::always_inline]] inline void GraphicsReg(u8 index, u8 value) { PortOut16(Graphics, u16(value << 8 | index)); }
[[gnu::always_inline]] inline void BitMask(u8 mask) { GraphicsReg(0x08, mask); }
[[gnu::always_inline]] inline void MapMask(u8 planes) { PortOut16(Sequencer, u16(planes << 8 | 0x02)); }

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

// rows bytes from off down, each read (the latches) and written back; the
// data does not matter, set/reset supplies it. Eight rows a pass.
void ColumnLoop(u16 off, u16 rows) {
    u16 seg = PlaneSeg;
    for (; rows & 7; --rows, off = u16(off + RowBytes)) Latched(off, 0xFF);
    if (!rows) return;
    rows = u16(rows >> 3);
    asm volatile(
        "pushw %%es\n\tmovw %w2, %%es\n"
        "1:\n\t"
        "movb %%es:(%%di), %%al\n\tmovb %%al, %%es:(%%di)\n\t"
        "movb %%es:80(%%di), %%al\n\tmovb %%al, %%es:80(%%di)\n\t"
        "movb %%es:160(%%di), %%al\n\tmovb %%al, %%es:160(%%di)\n\t"
        "movb %%es:240(%%di), %%al\n\tmovb %%al, %%es:240(%%di)\n\t"
        "movb %%es:320(%%di), %%al\n\tmovb %%al, %%es:320(%%di)\n\t"
        "movb %%es:400(%%di), %%al\n\tmovb %%al, %%es:400(%%di)\n\t"
        "movb %%es:480(%%di), %%al\n\tmovb %%al, %%es:480(%%di)\n\t"
        "movb %%es:560(%%di), %%al\n\tmovb %%al, %%es:560(%%di)\n\t"
        "addw $640, %%di\n\tdecw %%cx\n\tjnz 1b\n\t"
        "popw %%es"
        : "+D"(off), "+c"(rows)
        : "r"(seg)
        : "ax", "memory", "cc");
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

// Column by column: the left and right edge bytes with their masks, the
// bytes between with string stores.
void PixFillRect(u16 x1, u16 y1, u16 x2, u16 y2, u8 colour) {
    u16 top = u16(y1 * RowBytes), rows = u16(y2 - y1 + 1);
    u16 first = x1 >> 3, last = x2 >> 3;
    u8 headMask = u8(0xFF >> (x1 & 7));
    u8 tailMask = u8(0xFF << (7 - (x2 & 7)));
    BeginFill(colour);
    if (first == last) {
        FillByteColumn(u16(top + first), rows, u8(headMask & tailMask));
    } else {
        FillByteColumn(u16(top + first), rows, headMask);
        FillByteColumn(u16(top + last), rows, tailMask);
        if (last > first + 1) {
            BitMask(0xFF);
            for (u16 off = u16(top + first + 1); rows; --rows, off = u16(off + RowBytes))
                StoreBytes(off, u16(last - first - 1));
        }
    }
    EndFill();
}

void PixFillColumn(u16 x, u16 y1, u16 y2, u8 colour) {
    BeginFill(colour);
    FillByteColumn(u16(y1 * RowBytes + (x >> 3)), u16(y2 - y1 + 1), u8(0x80 >> (x & 7)));
    EndFill();
}

// All bytes but the last in a loop that sets the bit mask for each byte
// with a pixel to set; bits must have a zero byte after its count.
void PixWriteBits(u16 x, u16 y, u16 count, const u8* bits, u8 colour) {
    u16 off = u16(y * RowBytes + (x >> 3));
    u8 shift = u8(x & 7);
    u16 bytes = u16((shift + count + 7) >> 3);
    u8 tailMask = u8(0xFF << (7 - ((shift + count - 1) & 7)));
    BeginFill(colour);
    u16 rest = u16(bytes - 1);
    u16 from = u16(reinterpret_cast<u32>(bits));
    u16 cx = shift;  // cl the shift, ch the byte before
    if (rest) {
        u16 port = Graphics, seg = PlaneSeg;
        asm volatile(
            "pushw %%es\n\tmovw %%ax, %%es\n"
            "1:\n\tmovb %%ch, %%ah\n\tmovb (%%si), %%al\n\tmovb %%al, %%ch\n\tshrw %%cl, %%ax\n\t"
            "testb %%al, %%al\n\tjz 2f\n\t"
            "movb %%al, %%ah\n\tmovb $8, %%al\n\toutw %%ax, %%dx\n\t"
            "movb %%es:(%%di), %%al\n\tmovb %%al, %%es:(%%di)\n"
            "2:\n\tincw %%si\n\tincw %%di\n\tdecw %%bx\n\tjnz 1b\n\t"
            "popw %%es"
            : "+S"(from), "+D"(off), "+b"(rest), "+c"(cx), "+a"(seg)
            : "d"(port)
            : "memory", "cc");
    }
    u8 mask = u8((u16(cx >> 8) << 8 | bits[bytes - 1]) >> shift) & tailMask;
    if (mask) {
        BitMask(mask);
        Latched(off, 0xFF);
    }
    EndFill();
}

// Plane by plane through read map select, each screen byte shifted into the
// image's bit positions; the whole bytes between the ends by string moves.
void PixGetPlanes(u16 x, u16 y, u16 count, u16 rows, FarPtr image, u16 offset, u16 planeBytes, u16 bit) {
    u16 first = bit >> 3, last = u16((bit + count - 1) >> 3);
    u8 headMask = u8(0xFF >> (bit & 7));
    u8 tailMask = u8(0xFF << (7 - ((bit + count - 1) & 7)));
    // Bytes first..last of each plane row; those from `from` to `to` whole.
    u16 from = headMask == 0xFF ? first : u16(first + 1);
    u16 to = tailMask == 0xFF ? last : u16(last - 1);
    for (u8 plane = 0; plane < 4; ++plane) {
        GraphicsReg(0x04, plane);
        u16 screen = u16(y * RowBytes);
        u16 planeRow = u16(image.off + offset + (3 - plane) * planeBytes);
        for (u16 r = 0; r < rows; ++r, screen = u16(screen + RowBytes), planeRow = u16(planeRow + 4 * planeBytes)) {
            for (u16 j = first; j <= last; ++j) {
                // Screen pixel of the byte's bit 7; left of x only in the first byte.
                i16 px = i16(x + j * 8 - bit);
                if (j == from && from <= to && px >= 0) {
                    u16 at = u16(screen + (px >> 3)), n = u16(to - from + 1);
                    if (px & 7) ShiftBytes(image.seg, u16(planeRow + j), PlaneSeg, at, n, u8(8 - (px & 7)));
                    else MoveBytes(image.seg, u16(planeRow + j), PlaneSeg, at, n);
                    j = to;
                    continue;
                }
                u8 value;
                if (px < 0) {
                    value = u8(FarGet8(PlaneSeg, screen) >> -px);
                } else {
                    u16 at = u16(screen + (px >> 3));
                    u8 shift = u8(px & 7);
                    u16 pair = u16(FarGet8(PlaneSeg, at) << 8);
                    if (shift) pair |= FarGet8(PlaneSeg, u16(at + 1));
                    value = u8(pair << shift >> 8);
                }
                if (j == first) value &= headMask;
                if (j == last) value &= tailMask;
                FarSet8(image.seg, u16(planeRow + j), value);
            }
        }
    }
    GraphicsReg(0x04, 0x00);
}

// Plane by plane through the map mask; the data rotate register combines the
// image with the latches for the other operations, and the bit mask keeps the
// pixels of the end bytes that lie outside the row. The whole bytes between
// go with the bit mask open, by string moves where nothing is combined.
void PixPutPlanes(u16 x, u16 y, u16 count, u16 rows, FarPtr image, u16 offset, u16 planeBytes, u16 bit, u8 op) {
    static const u8 function[5] = {0x00, 0x18, 0x10, 0x08, 0x00};
    u8 shift = u8(x & 7);
    u16 bytes = u16((shift + count + 7) >> 3);
    u8 headMask = u8(0xFF >> shift);
    u8 tailMask = u8(0xFF << (7 - ((shift + count - 1) & 7)));
    if (bytes == 1) headMask &= tailMask;
    u8 invert = op == PixNot ? 0xFF : 0x00;
    // Screen bytes from..to of a row are whole; pos of the first is >= 0.
    u16 from = headMask == 0xFF && bit >= shift ? 0 : 1;
    u16 to = tailMask == 0xFF ? u16(bytes - 1) : u16(bytes - 2);
    if (invert) from = u16(to + 1);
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
            // Image bit of the screen byte's bit 7.
            i16 pos = i16(bit - shift);
            for (u16 k = 0; k < bytes; ++k, pos = i16(pos + 8)) {
                if (k == from && from <= to) {
                    u16 at = u16(image.off + planeRow + (pos >> 3)), n = u16(to - from + 1);
                    BitMask(0xFF);
                    if (pos & 7) ShiftBytes(PlaneSeg, u16(screen + k), image.seg, at, n, u8(8 - (pos & 7)));
                    else if (op != PixCopy) ShiftBytes(PlaneSeg, u16(screen + k), image.seg, at, n, 8);
                    else MoveBytes(PlaneSeg, u16(screen + k), image.seg, at, n);
                    k = to;
                    pos = i16(pos + 8 * (n - 1));
                    continue;
                }
                BitMask(k == 0 ? headMask : k == bytes - 1 ? tailMask : 0xFF);
                Latched(u16(screen + k), u8(FarBits(image, planeRow, pos, planeBytes) ^ invert));
            }
        }
    }
    EndDrawing();
}
