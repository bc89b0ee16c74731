// Planar VGA memory of modes 12h and 10h: 80 bytes a row, bit 7 leftmost,
// four planes behind each address. Writes use set/reset (the colour comes from
// the graphics controller, the bit mask picks the pixels, the latches loaded by
// a read keep the others); reads go plane by plane through read map select.
// The registers go back to the BIOS defaults afterwards, since the BIOS
// teletype and the mouse driver draw with them.
#include "platform/dos/dos.h"
#include "platform/pixel_plane.h"

namespace {

enum : u16 { PlaneSeg = 0xA000, Sequencer = 0x3C4, Graphics = 0x3CE };

void GraphicsReg(u8 index, u8 value) { PortOut16(Graphics, u16(value << 8 | index)); }

void BeginFill(u8 colour) {
    PortOut16(Sequencer, 0x0F02);  // map mask: all planes
    GraphicsReg(0x00, colour);     // set/reset value
    GraphicsReg(0x01, 0x0F);       // set/reset on all planes
    GraphicsReg(0x03, 0x00);       // replace, no rotation
    GraphicsReg(0x05, 0x00);       // write mode 0
}

// Latches first, so that the pixels outside the mask keep their colour.
void WriteMasked(u16 off, u8 mask) {
    GraphicsReg(0x08, mask);
    FarGet8(PlaneSeg, off);
    FarSet8(PlaneSeg, off, 0xFF);
}

void EndFill() {
    GraphicsReg(0x01, 0x00);
    GraphicsReg(0x08, 0xFF);
}

}  // namespace

void PixSetPixel(u16 x, u16 y, u8 colour) {
    BeginFill(colour);
    WriteMasked(u16(y * 80 + (x >> 3)), u8(0x80 >> (x & 7)));
    EndFill();
}

u8 PixGetPixel(u16 x, u16 y) {
    u16 off = u16(y * 80 + (x >> 3));
    u8 mask = u8(0x80 >> (x & 7));
    u8 colour = 0;
    for (u8 plane = 0; plane < 4; ++plane) {
        GraphicsReg(0x04, plane);  // read map select
        if (FarGet8(PlaneSeg, off) & mask) colour |= u8(1 << plane);
    }
    GraphicsReg(0x04, 0x00);
    return colour;
}

void PixFillSpan(u16 x1, u16 x2, u16 y, u8 colour) {
    u16 row = u16(y * 80);
    u16 first = x1 >> 3, last = x2 >> 3;
    u8 headMask = u8(0xFF >> (x1 & 7));
    u8 tailMask = u8(0xFF << (7 - (x2 & 7)));
    BeginFill(colour);
    if (first == last) {
        WriteMasked(u16(row + first), u8(headMask & tailMask));
    } else {
        WriteMasked(u16(row + first), headMask);
        GraphicsReg(0x08, 0xFF);
        for (u16 b = u16(first + 1); b < last; ++b) FarSet8(PlaneSeg, u16(row + b), 0xFF);
        WriteMasked(u16(row + last), tailMask);
    }
    EndFill();
}

void PixFillColumn(u16 x, u16 y1, u16 y2, u8 colour) {
    u16 off = u16(y1 * 80 + (x >> 3));
    BeginFill(colour);
    GraphicsReg(0x08, u8(0x80 >> (x & 7)));
    for (u16 y = y1; y <= y2; ++y, off = u16(off + 80)) {
        FarGet8(PlaneSeg, off);
        FarSet8(PlaneSeg, off, 0xFF);
    }
    EndFill();
}

// One plane at a time, so that each plane is selected once a row.
void PixReadRow(u16 x, u16 y, u16 count, u8* colours) {
    for (u16 i = 0; i < count; ++i) colours[i] = 0;
    u16 row = u16(y * 80);
    for (u8 plane = 0; plane < 4; ++plane) {
        GraphicsReg(0x04, plane);  // read map select
        u16 i = 0, px = x;
        while (i < count) {
            u8 bits = FarGet8(PlaneSeg, u16(row + (px >> 3)));
            for (u8 b = u8(px & 7); b < 8 && i < count; ++b, ++i, ++px)
                if (bits & (0x80 >> b)) colours[i] |= u8(1 << plane);
        }
    }
    GraphicsReg(0x04, 0x00);
}

// Plane by plane through the map mask; the bit mask keeps the pixels of a
// byte that lie outside the row (the latches hold them).
void PixWriteRow(u16 x, u16 y, u16 count, const u8* colours) {
    u16 row = u16(y * 80);
    GraphicsReg(0x01, 0x00);  // no set/reset: the written byte is the colour bits
    GraphicsReg(0x03, 0x00);
    GraphicsReg(0x05, 0x00);
    for (u8 plane = 0; plane < 4; ++plane) {
        PortOut16(Sequencer, u16((1 << plane) << 8 | 0x02));  // map mask: this plane
        u16 i = 0, px = x;
        while (i < count) {
            u16 off = u16(row + (px >> 3));
            u8 mask = 0, bits = 0;
            for (u8 b = u8(px & 7); b < 8 && i < count; ++b, ++i, ++px) {
                mask |= u8(0x80 >> b);
                if (colours[i] & (1 << plane)) bits |= u8(0x80 >> b);
            }
            GraphicsReg(0x08, mask);
            FarGet8(PlaneSeg, off);
            FarSet8(PlaneSeg, off, bits);
        }
    }
    PortOut16(Sequencer, 0x0F02);
    GraphicsReg(0x08, 0xFF);
}
