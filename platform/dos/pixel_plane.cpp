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

void EndDrawing() {
    MapMask(0x0F);
    GraphicsReg(0x01, 0x00);
    GraphicsReg(0x03, 0x00);
    GraphicsReg(0x04, 0x00);
    BitMask(0xFF);
}

// Latches first, so that the pixels outside the bit mask keep their colour.
inline void Latched(u16 off, u8 value) {
    FarGet8(PlaneSeg, off);
    FarSet8(PlaneSeg, off, value);
}

// One byte column of rows bytes from off down, the bit mask set once.
void FillByteColumn(u16 off, u16 rows, u8 mask) {
    BitMask(mask);
    for (; rows; --rows, off = u16(off + RowBytes)) Latched(off, 0xFF);
}

// count whole bytes from off: with the bit mask open no latch is needed.
void StoreBytes(u16 off, u16 count) {
    u32 d = off, n = count;
    asm volatile("pushw %%es\n\tmovw %w3, %%es\n\trep stosb\n\tpopw %%es"
                 : "+D"(d), "+c"(n)
                 : "a"(u8(0xFF)), "r"(u16(PlaneSeg))
                 : "memory");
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
    EndDrawing();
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
    EndDrawing();
}

void PixFillColumn(u16 x, u16 y1, u16 y2, u8 colour) {
    BeginFill(colour);
    FillByteColumn(u16(y1 * RowBytes + (x >> 3)), u16(y2 - y1 + 1), u8(0x80 >> (x & 7)));
    EndDrawing();
}

void PixWriteBits(u16 x, u16 y, u16 count, const u8* bits, u8 colour) {
    u16 off = u16(y * RowBytes + (x >> 3));
    u8 shift = u8(x & 7);
    u16 bytes = u16((shift + count + 7) >> 3), sourceBytes = u16((count + 7) >> 3);
    u8 tailMask = u8(0xFF << (7 - ((shift + count - 1) & 7)));
    u8 previous = 0;
    BeginFill(colour);
    for (u16 k = 0; k < bytes; ++k) {
        u8 current = k < sourceBytes ? bits[k] : 0;
        u8 mask = u8((u16(previous) << 8 | current) >> shift);
        previous = current;
        if (k == bytes - 1) mask &= tailMask;
        if (!mask) continue;
        BitMask(mask);
        Latched(u16(off + k), 0xFF);
    }
    EndDrawing();
}

// Plane by plane through read map select, each screen byte shifted into the
// image's bit positions.
void PixGetPlanes(u16 x, u16 y, u16 count, FarPtr image, u16 offset, u16 planeBytes, u16 bit) {
    u16 row = u16(y * RowBytes);
    u16 first = bit >> 3, last = u16((bit + count - 1) >> 3);
    u8 headMask = u8(0xFF >> (bit & 7));
    u8 tailMask = u8(0xFF << (7 - ((bit + count - 1) & 7)));
    for (u8 plane = 0; plane < 4; ++plane) {
        GraphicsReg(0x04, plane);
        u16 to = u16(image.off + offset + (3 - plane) * planeBytes);
        for (u16 j = first; j <= last; ++j) {
            // Screen pixel of the byte's bit 7; left of x only in the first byte.
            i16 px = i16(x + j * 8 - bit);
            u8 value;
            if (px < 0) {
                value = u8(FarGet8(PlaneSeg, row) >> -px);
            } else {
                u16 at = u16(row + (px >> 3));
                u8 shift = u8(px & 7);
                u16 pair = u16(FarGet8(PlaneSeg, at) << 8);
                if (shift) pair |= FarGet8(PlaneSeg, u16(at + 1));
                value = u8(pair << shift >> 8);
            }
            if (j == first) value &= headMask;
            if (j == last) value &= tailMask;
            FarSet8(image.seg, u16(to + j), value);
        }
    }
    GraphicsReg(0x04, 0x00);
}

// Plane by plane through the map mask; the data rotate register combines the
// image with the latches for the other operations, and the bit mask keeps the
// pixels of the end bytes that lie outside the row.
void PixPutPlanes(u16 x, u16 y, u16 count, FarPtr image, u16 offset, u16 planeBytes, u16 bit, u8 op) {
    static const u8 function[5] = {0x00, 0x18, 0x10, 0x08, 0x00};
    u16 off = u16(y * RowBytes + (x >> 3));
    u8 shift = u8(x & 7);
    u16 bytes = u16((shift + count + 7) >> 3);
    u8 headMask = u8(0xFF >> shift);
    u8 tailMask = u8(0xFF << (7 - ((shift + count - 1) & 7)));
    u8 invert = op == PixNot ? 0xFF : 0x00;
    GraphicsReg(0x01, 0x00);  // no set/reset: the written byte is the colour bits
    GraphicsReg(0x03, function[op]);
    GraphicsReg(0x05, 0x00);
    for (u8 plane = 0; plane < 4; ++plane) {
        MapMask(u8(1 << plane));
        u16 from = u16(offset + (3 - plane) * planeBytes);
        // Image bit of the screen byte's bit 7.
        i16 pos = i16(bit - shift);
        for (u16 k = 0; k < bytes; ++k, pos = i16(pos + 8)) {
            u8 mask = 0xFF;
            if (k == 0) mask = headMask;
            if (k == bytes - 1) mask &= tailMask;
            if (k == 0 || k == bytes - 1 || k == 1) BitMask(mask);
            u8 value = u8(FarBits(image, from, pos, planeBytes) ^ invert);
            Latched(u16(off + k), value);
        }
    }
    EndDrawing();
}
