// GetImage and PutImage: the byte layout of the images, round trips over
// widths on and off byte boundaries, clipping and the capacity bound.
#include <cstdlib>

#include "graph_fixture.h"
#include "platform/dos_memory.h"

using Rows = std::vector<std::string>;

namespace {

FarPtr Reserve(u16 bytes) {
    FarPtr p{0, 0};
    EXPECT_TRUE(MemReserve(bytes, p));
    return p;
}

std::vector<u8> Bytes(FarPtr p, u16 count) {
    std::vector<u8> v;
    for (u16 i = 0; i < count; ++i) v.push_back(MemGetByte(p, i));
    return v;
}

// A picture with no symmetry: every pixel's colour from its position.
u8 Pattern(int x, int y) { return u8((x * 7 + y * 3 + x * y) % 16); }

void PaintPattern(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) PixSetPixel(u16(x), u16(y), Pattern(x, y));
}

}  // namespace

TEST(GetImage, StoresHeaderThenPlanesThreeToZeroWithBitSevenLeftmost) {
    StartGraphics();
    PixSetPixel(10, 5, 8);   // plane 3, leftmost pixel
    PixSetPixel(18, 5, 1);   // plane 0, ninth pixel: second byte, bit 7
    PixSetPixel(12, 6, 6);   // planes 2 and 1, third pixel of row 2
    PixSetPixel(19, 5, 15);  // just right of the image: must not leak in
    FarPtr image = Reserve(32);
    GetImage(10, 5, 18, 6, image);  // 9 x 2
    ASSERT_EQ(ImageSize(10, 5, 18, 6), 4u + 2 * 4 * 2);
    EXPECT_EQ(Bytes(image, 20), (std::vector<u8>{
                                    8, 0, 1, 0,                          // width-1, height-1
                                    0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80,  // row 1: planes 3,2,1,0
                                    0x00, 0x00, 0x20, 0x00, 0x20, 0x00, 0x00, 0x00,  // row 2
                                }));
}

TEST(ImageTransfer, RoundTripsAtWidthsOnAndOffByteBoundaries) {
    for (int width : {1, 7, 8, 9, 17}) {
        SCOPED_TRACE(width);
        StartGraphics();
        const int height = 3;
        PaintPattern(100, 50, 100 + width, 50 + height);  // one column more: the padding must stay 0
        FarPtr image = Reserve(200);
        GetImage(100, 50, i16(100 + width - 1), i16(50 + height - 1), image);
        u32 bytes = ImageSize(100, 50, i16(100 + width - 1), i16(50 + height - 1));
        int planeBytes = (width + 7) / 8;
        ASSERT_EQ(bytes, u32(4 + height * 4 * planeBytes));
        // Bits right of the last pixel are 0 in every plane row.
        u8 padMask = u8(0xFF >> (width % 8 == 0 ? 8 : width % 8));
        for (int row = 0; row < height * 4; ++row)
            EXPECT_EQ(MemGetByte(image, u16(4 + row * planeBytes + planeBytes - 1)) & padMask, 0) << "plane row " << row;
        // Drawn elsewhere over a filled area: the image exactly, nothing beside it.
        SetFillStyle(SolidFill, 13);
        Bar(300, 200, 340, 210);
        PutImage(301, 201, image, u16(bytes), CopyPut);
        for (int y = 200; y <= 205; ++y) {
            for (int x = 300; x <= 301 + width; ++x) {
                bool inside = x >= 301 && x < 301 + width && y >= 201 && y < 201 + height;
                u8 want = inside ? Pattern(x - 201, y - 151) : 13;
                ASSERT_EQ(PixGetPixel(u16(x), u16(y)), want) << "at " << x << "," << y;
            }
        }
    }
}

TEST(PutImage, DrawsOnlyTheRowsItsCapacityHolds) {
    StartGraphics();
    PaintPattern(0, 0, 7, 4);
    FarPtr image = Reserve(4 + 5 * 4);
    GetImage(0, 0, 7, 4, image);  // 8 x 5: 4 bytes a row
    SetFillStyle(SolidFill, 0);
    Bar(0, 0, 7, 4);
    PutImage(20, 0, image, 4 + 2 * 4 + 3, CopyPut);  // two rows and a part of the third
    EXPECT_EQ(Region(20, 2, 27, 2), Rows({"00000000"}));
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(PixGetPixel(u16(20 + x), 0), Pattern(x, 0));
        EXPECT_EQ(PixGetPixel(u16(20 + x), 1), Pattern(x, 1));
    }
    PutImage(40, 0, image, 3, CopyPut);  // not even a header
    EXPECT_EQ(Region(40, 0, 47, 0), Rows({"00000000"}));
}

TEST(PutImage, NeverReadsPastTheCapacityOfAHeaderThatClaimsMore) {
    // The buffer is exactly the capacity: the machine stops a program that
    // reads past a reserved block, so a read beyond it ends the child with 125.
    EXPECT_EXIT(
        {
            StartGraphics();
            FarPtr image = Reserve(64);
            MemSetByte(image, 0, 7);     // 8 pixels wide
            MemSetByte(image, 2, 0xFF);  // claims 256 rows, the block holds 15
            for (u16 i = 4; i < 64; ++i) MemSetByte(image, i, 0xFF);
            PutImage(0, 0, image, 64, CopyPut);
            std::exit(PixGetPixel(0, 14) == 15 && PixGetPixel(0, 15) == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(PutImage, ClipsAtTheScreenEdgesAndKeepsTheImageAligned) {
    StartGraphics();
    PaintPattern(0, 0, 11, 3);
    FarPtr image = Reserve(100);
    GetImage(0, 0, 11, 3, image);  // 12 x 4
    PutImage(-5, 300, image, 100, CopyPut);
    PutImage(634, 477, image, 100, CopyPut);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(PixGetPixel(u16(x), u16(300 + y)), Pattern(x + 5, y));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(PixGetPixel(u16(634 + x), u16(477 + y)), Pattern(x, y));
}

TEST(PutImage, CombiningModesUseTheOldPixels) {
    StartGraphics();
    PixSetPixel(0, 0, 0x6);
    FarPtr image = Reserve(8);
    GetImage(0, 0, 0, 0, image);  // one pixel of colour 6
    const struct {
        u16 op;
        u8 result;  // over an old pixel of 0xA
    } cases[] = {{CopyPut, 0x6}, {XorPut, 0xC}, {OrPut, 0xE}, {AndPut, 0x2}, {NotPut, 0x9}};
    for (const auto& c : cases) {
        PixSetPixel(5, 5, 0xA);
        PutImage(5, 5, image, 8, c.op);
        EXPECT_EQ(PixGetPixel(5, 5), c.result) << "op " << c.op;
    }
}
