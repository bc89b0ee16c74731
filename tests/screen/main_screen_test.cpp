// The main screen at named pixels: background, border, separators, header
// with its pictures and version text, the list with its selection, the
// buttons, and the clock field left empty until the first clock refresh.
#include "menu/base/state.h"
#include "menu/screen/main_screen.h"
#include "platform/pixel_plane.h"
#include "tests/screen/screen_fixture.h"

namespace {

class MainScreenTest : public ScreenTest {};

u8 Header1(int x, int y) { return u8((x / 10 + y / 10) % 16); }
u8 Header2(int x, int y) { return u8(x < 30 ? 9 : (y < 10 ? 12 : 3)); }

TEST_F(MainScreenTest, LayoutAtNamedPixels) {
    Start();
    selectedSlot = 7;
    DrawMainScreen();
    struct Point {
        int x, y;
        u8 colour;
        const char* what;
    };
    static const Point points[] = {
        {0, 0, 15, "border top left"},       {639, 479, 15, "border bottom right"},
        {639, 200, 15, "border right"},      {1, 1, 14, "background"},
        {5, 100, 14, "background left"},     {6, 96, 8, "horizontal separator start"},
        {632, 96, 8, "horizontal separator end"}, {633, 96, 14, "beyond the separator"},
        {443, 110, 8, "vertical separator top"}, {443, 464, 8, "vertical separator bottom"},
        {443, 465, 14, "below the vertical separator"},
        {10, 14, 14, "header outer ring"},   {11, 15, 0, "header outline"},
        {12, 16, 15, "header highlight"},    {628, 80, 8, "header shadow"},
        {330, 26, 7, "clock field, empty"},  {510, 68, 7, "clock field corner"},
        {11, 111, 0, "entry 1 outline"},     {12, 112, 15, "entry 1 raised"},
        {10, 330, 0, "entry 7 sunken outline reaches the edge"},
        {12, 328, 8, "entry 7 sunken shadow"}, {10, 325, 14, "gap above entry 7"},
        {428, 464, 8, "entry 10 shadow"},    {457, 111, 0, "button 1 outline"},
        {626, 464, 8, "button 5 shadow"},    {500, 180, 14, "gap between buttons 1 and 2"},
    };
    for (const Point& p : points)
        EXPECT_EQ(PixGetPixel(u16(p.x), u16(p.y)), p.colour) << p.what << " (" << p.x << "," << p.y << ")";
    EXPECT_TRUE(AreaIs(36, 26, 100, 40, Header1));
    EXPECT_TRUE(AreaIs(240, 20, 60, 50, Header2));
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(AreaIs(470, 72 * k + 56, 24, 20, LetterF)) << k;
    // "   Ver 1.2a  ": black strokes from x 505 + 3 blanks, centred on y 30.
    int version = 0;
    for (int y = 20; y <= 40; ++y)
        for (int x = 500; x <= 620; ++x)
            if (PixGetPixel(u16(x), u16(y)) == 0) {
                ++version;
                EXPECT_GE(x, 505 + 24);
                EXPECT_LT(x, 505 + 11 * 8);
                EXPECT_NEAR(y, 30, 4);
            }
    EXPECT_GT(version, 20);
}

// Whatever was on the screen before, the main screen covers all of it, also
// around the selected entry, whose sunken outline leaves its corners.
TEST_F(MainScreenTest, SetsEveryPixelWhateverWasThere) {
    Start();
    std::vector<std::vector<u8>> shown;
    for (u16 slot : {1, 10})
        for (u8 before : {3, 12}) {
            Paint(0, 0, 639, 479, before);
            selectedSlot = slot;
            DrawMainScreen();
            if (before == 3) shown.push_back(Snapshot(0, 0, 639, 479));
            else EXPECT_EQ(Differences(shown.back(), Snapshot(0, 0, 639, 479)), 0) << "selected " << slot;
        }
}

}  // namespace
