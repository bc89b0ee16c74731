// Panels ring by ring, list entries and command buttons at named pixels, and
// the text centring.
#include <algorithm>
#include <string>

#include "menu/base/state.h"
#include "menu/screen/panels.h"
#include "platform/host/machine.h"
#include "platform/pixel_plane.h"
#include "tests/screen/screen_fixture.h"

namespace {

// Ring k of a panel: the outline k - 1 pixels in from its rectangle.
int RingOf(int x, int y, int x1, int y1, int x2, int y2) {
    return std::min(std::min(x - x1, x2 - x), std::min(y - y1, y2 - y)) + 1;
}

// Colour of a raised panel's pixel, from the ring table.
u8 RaisedColour(int x, int y, int x1, int y1, int x2, int y2) {
    int k = RingOf(x, y, x1, y1, x2, y2);
    if (k == 1) return 14;
    if (k == 2) return 0;
    if (k >= 5) return 7;
    int a1 = x1 + k - 1, b1 = y1 + k - 1, a2 = x2 - k + 1, b2 = y2 - k + 1;
    if ((x == a2 && y == b1) || (x == a1 && y == b2)) return 8;
    return (y == b1 || x == a1) ? 15 : 8;
}

// Colour of a sunken panel's pixel; background for the untouched corners.
u8 SunkenColour(int x, int y, int x1, int y1, int x2, int y2, u8 background) {
    int k = RingOf(x, y, x1, y1, x2, y2);
    bool corner = (x == x1 || x == x2) && (y == y1 || y == y2);
    if (k == 1) return corner ? background : 0;
    if (k == 2) return 0;
    if (k == 3) {
        int a1 = x1 + 2, b1 = y1 + 2;
        return (x == a1 || y == b1) ? 8 : 7;
    }
    return 7;
}

class PanelTest : public ScreenTest {};

// An asymmetric panel on a background of colour 3, which no ring uses.
const int X1 = 20, Y1 = 30, X2 = 61, Y2 = 47;
bool InPanel(int x, int y) { return x >= X1 && x <= X2 && y >= Y1 && y <= Y2; }

TEST_F(PanelTest, RaisedPanelRingByRing) {
    Start();
    Paint(10, 20, 80, 60, 3);
    DrawRaisedPanel(X1, Y1, X2, Y2);
    EXPECT_TRUE(AreaIs(10, 20, 71, 41, [](int dx, int dy) {
        int x = 10 + dx, y = 20 + dy;
        return InPanel(x, y) ? RaisedColour(x, y, X1, Y1, X2, Y2) : u8(3);
    }));
}

TEST_F(PanelTest, SunkenPanelRingByRingKeepsItsOuterCorners) {
    Start();
    Paint(10, 20, 80, 60, 3);
    DrawSunkenPanel(X1, Y1, X2, Y2);
    EXPECT_TRUE(AreaIs(10, 20, 71, 41, [](int dx, int dy) {
        int x = 10 + dx, y = 20 + dy;
        return InPanel(x, y) ? SunkenColour(x, y, X1, Y1, X2, Y2, 3) : u8(3);
    }));
}

TEST_F(PanelTest, RaisedOverSunkenAndBack) {
    Start();
    Paint(10, 20, 80, 60, 3);
    DrawRaisedPanel(X1, Y1, X2, Y2);
    DrawSunkenPanel(X1, Y1, X2, Y2);
    // The raised panel's background-coloured corners survive the sunken one.
    for (int x : {X1, X2})
        for (int y : {Y1, Y2}) EXPECT_EQ(PixGetPixel(u16(x), u16(y)), 14);
    DrawRaisedPanel(X1, Y1, X2, Y2);
    EXPECT_TRUE(AreaIs(X1, Y1, X2 - X1 + 1, Y2 - Y1 + 1, [](int dx, int dy) {
        return RaisedColour(X1 + dx, Y1 + dy, X1, Y1, X2, Y2);
    }));
}

TEST_F(PanelTest, EntrySelectedThenNormalIsTheNormalImage) {
    Start();
    Paint(0, 0, 639, 479, 14);
    DrawListEntry(3);
    std::vector<u8> normal = Snapshot(0, 170, 460, 230);
    DrawSelectedListEntry(3);
    EXPECT_GT(Differences(normal, Snapshot(0, 170, 460, 230)), 0);
    DrawListEntry(3);
    EXPECT_EQ(Differences(normal, Snapshot(0, 170, 460, 230)), 0);
    // Entry 3 is panel (10,182)-(430,214); its neighbours are untouched.
    EXPECT_EQ(PixGetPixel(10, 182), 14);
    EXPECT_EQ(PixGetPixel(11, 183), 0);
    EXPECT_EQ(PixGetPixel(429, 213), 0);
    EXPECT_EQ(PixGetPixel(20, 181), 14);
    EXPECT_EQ(PixGetPixel(20, 215), 14);
}

// Pixels of colour c in the rectangle, as (x, y) pairs.
std::vector<std::pair<int, int>> PixelsOf(u8 c, int x1, int y1, int x2, int y2) {
    std::vector<std::pair<int, int>> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (PixGetPixel(u16(x), u16(y)) == c) out.push_back({x, y});
    return out;
}

std::vector<std::pair<int, int>> Shifted(std::vector<std::pair<int, int>> v, int d) {
    for (auto& p : v) {
        p.first += d;
        p.second += d;
    }
    return v;
}

TEST_F(PanelTest, EntryNameAtItsPlaceAndOnePixelOffWhenSelected) {
    Start();
    TextSet(configName[4], "MS-DOS 6.22 mit Netz");  // 20 characters
    Paint(0, 0, 639, 479, 14);
    DrawListEntry(4);  // panel (10,218)-(430,250), text at (18, 235)
    // Inside the black outline: the name alone is black.
    auto text = PixelsOf(0, 12, 220, 428, 248);
    ASSERT_GT(text.size(), 40u);
    for (auto& p : text) {
        EXPECT_GE(p.first, 18);
        EXPECT_LT(p.first, 18 + 20 * 8);
        EXPECT_GE(p.second, 235 - 4);  // the 8-pixel cell is centred on y = 235
        EXPECT_LE(p.second, 235 + 4);
    }
    DrawSelectedListEntry(4);
    EXPECT_EQ(PixelsOf(0, 13, 221, 428, 248), Shifted(text, 1));
}

TEST_F(PanelTest, CommandButtonIconAndTextsAndTheirPressedShift) {
    Start();
    Paint(0, 0, 639, 479, 14);
    DrawCommandButton(2);  // panel (456,182)-(628,250)
    EXPECT_EQ(PixGetPixel(456, 182), 14);
    EXPECT_EQ(PixGetPixel(457, 183), 0);
    EXPECT_EQ(PixGetPixel(458, 184), 15);
    EXPECT_EQ(PixGetPixel(626, 248), 8);
    EXPECT_TRUE(AreaIs(470, 200, 24, 20, LetterF));
    // " Warmstart" in black from x 512, centred on y 206; "    [W]" in colour 1 on 224.
    auto caption = PixelsOf(0, 500, 186, 624, 246);
    auto hint = PixelsOf(1, 460, 186, 624, 246);
    ASSERT_GT(caption.size(), 30u);
    ASSERT_GT(hint.size(), 5u);
    for (auto& p : caption) {
        EXPECT_GE(p.first, 512 + 8);  // the leading blank draws nothing
        EXPECT_NEAR(p.second, 206, 4);
    }
    for (auto& p : hint) {
        EXPECT_GE(p.first, 512 + 4 * 8);
        EXPECT_NEAR(p.second, 224, 4);
    }
    DrawPressedCommandButton(2);
    EXPECT_EQ(PixGetPixel(456, 182), 14);  // the raised panel's corner survives
    EXPECT_EQ(PixGetPixel(457, 182), 0);
    EXPECT_EQ(PixGetPixel(458, 184), 8);
    EXPECT_TRUE(AreaIs(471, 201, 24, 20, LetterF));
    EXPECT_EQ(PixelsOf(0, 501, 187, 624, 246), Shifted(caption, 1));
    EXPECT_EQ(PixelsOf(1, 461, 187, 624, 246), Shifted(hint, 1));
}

TEST_F(PanelTest, PressedFormsWaitForTheButtonRelease) {
    Start({}, {"press left", "wait 300", "release left"});
    DrawPressedCommandButton(1);
    EXPECT_GE(host::NowMicros() / 1000, 300u);
}

TEST_F(PanelTest, PressedFormsReturnAtOnceWithoutMouse) {
    Start({"--no-mouse"}, {"press left", "wait 3000", "release left"});
    DrawSelectedListEntry(1);
    DrawPressedCommandButton(1);
    EXPECT_LT(host::NowMicros() / 1000, 3000u);
}

TEST(CenterText, HalfTheFreeWidthRoundedDownBeforeTheText) {
    struct Case {
        const char* s;
        u16 width;
        int blanks;
    };
    static const Case cases[] = {
        {"9:05", 22, 9}, {"5.Januar 1995", 22, 4}, {"30.September 2026", 22, 2},
        {"1234567890123456789012", 22, 0}, {"", 22, 11}, {"10:07", 22, 8}, {"ab", 3, 0},
        {"too long for it", 5, 0},
    };
    for (const Case& c : cases) {
        Text s;
        TextSet(s, c.s);
        Text out = CenterText(s, c.width);
        std::string got(out.ch, out.len);
        EXPECT_EQ(got, std::string(size_t(c.blanks), ' ') + c.s) << c.s;
        EXPECT_EQ(out.ch[out.len], 0);
    }
}

}  // namespace
