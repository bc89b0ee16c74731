// The window's picture placement: the largest whole scale that fits, centred,
// and window positions back to mouse driver positions.
#include <gtest/gtest.h>

#include "platform/host/window_layout.h"

namespace {

TEST(WindowLayout, LargestWholeScaleCentredWithBorders) {
    const struct {
        int pictureW, pictureH, outW, outH;
        int scale, x, y;
    } cases[] = {
        {640, 480, 640, 480, 1, 0, 0},        // exactly the picture
        {640, 480, 1279, 959, 1, 319, 239},   // one pixel short of scale 2 each way
        {640, 480, 1280, 960, 2, 0, 0},
        {640, 480, 1920, 1080, 2, 320, 60},   // a wide desktop: the height decides
        {640, 480, 1300, 2000, 2, 10, 520},   // a tall one: the width decides
        {640, 480, 1281, 961, 2, 0, 0},       // an odd pixel left over goes right and below
        {640, 480, 1282, 962, 2, 1, 1},
        {320, 200, 1920, 1080, 5, 160, 40},
        {320, 200, 1024, 768, 3, 32, 84},
        {640, 350, 1024, 768, 1, 192, 209},
        {640, 480, 600, 400, 1, -20, -40},    // too small: scale 1, cut at the edges
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictureW << "x" << c.pictureH << " in " << c.outW << "x" << c.outH);
        const host::WindowLayout l = host::FitPicture(c.pictureW, c.pictureH, c.outW, c.outH);
        EXPECT_EQ(l.scale, c.scale);
        EXPECT_EQ(l.x, c.x);
        EXPECT_EQ(l.y, c.y);
        EXPECT_EQ(l.w, c.pictureW * c.scale);
        EXPECT_EQ(l.h, c.pictureH * c.scale);
    }
}

TEST(WindowLayout, WindowPositionToDriverPosition) {
    const host::WindowLayout wide = host::FitPicture(640, 480, 1920, 1080);   // scale 2 at (320, 60)
    const host::WindowLayout small = host::FitPicture(320, 200, 1024, 768);   // scale 3 at (32, 84)
    const struct {
        const host::WindowLayout* layout;
        int pictureH, ox, oy;
        int driverX, driverY;
    } cases[] = {
        {&wide, 480, 320, 60, 0, 0},          // the picture's top left corner
        {&wide, 480, 321, 61, 0, 0},          // still its first pixel
        {&wide, 480, 322, 62, 1, 1},
        {&wide, 480, 320 + 2 * 639 + 1, 60 + 2 * 479 + 1, 639, 479},  // the last pixel
        {&wide, 480, 319, 59, 0, 0},          // the border left and above: the nearest edge
        {&wide, 480, 0, 0, 0, 0},
        {&wide, 480, 1919, 1079, 639, 479},   // the border right and below
        {&wide, 480, 1000, 500, 340, 220},
        // 320 wide: the driver still counts 640 across, two steps a pixel,
        // and a window pixel of a scaled pixel already moves it.
        {&small, 200, 32, 84, 0, 0},
        {&small, 200, 33, 84, 0, 0},
        {&small, 200, 34, 84, 1, 0},
        {&small, 200, 35, 87, 2, 1},
        {&small, 200, 32 + 959, 84 + 599, 639, 199},
        {&small, 200, 1023, 767, 639, 199},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "window (" << c.ox << ", " << c.oy << ") scale " << c.layout->scale);
        int x = -1, y = -1;
        host::OutputToDriver(*c.layout, c.pictureH, c.ox, c.oy, x, y);
        EXPECT_EQ(x, c.driverX);
        EXPECT_EQ(y, c.driverY);
    }
}

}  // namespace
