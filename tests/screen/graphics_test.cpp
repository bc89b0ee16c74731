// Graphics start-up: the palette as the screen shows it, black until the
// palette is loaded, the retrace wait, and the refusal of other modes.
#include <cstdio>

#include "menu/base/state.h"
#include "menu/screen/graphics.h"
#include "platform/graph.h"
#include "platform/host/machine.h"
#include "platform/host/vga_picture.h"
#include "platform/vga_ports.h"
#include "tests/screen/screen_fixture.h"
#include "tests/support/files.h"

namespace {

class GraphicsTest : public ScreenTest {};

// What the screen shows at the middle of each colour bar, as 8-bit red,
// green, blue.
std::vector<std::vector<int>> ShownBars() {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    host::VgaPicture(rgb, w, h);
    std::vector<std::vector<int>> out;
    for (int c = 0; c < 16; ++c) {
        size_t at = (size_t(5) * size_t(w) + size_t(10 * c + 5)) * 3;
        out.push_back({rgb[at], rgb[at + 1], rgb[at + 2]});
    }
    return out;
}

std::vector<int> Dac(int r, int g, int b) {
    return {host::DacTo8Bit(u8(r)), host::DacTo8Bit(u8(g)), host::DacTo8Bit(u8(b))};
}

// A bar of every colour index, 10 pixels wide, from x = 0.
void ColourBars() {
    for (int c = 0; c < 16; ++c) {
        SetFillStyle(SolidFill, u8(c));
        Bar(i16(10 * c), 0, i16(10 * c + 9), 9);
    }
}

TEST_F(GraphicsTest, BlackAfterStartUpThenEveryColourAsTheTableSays) {
    Start();
    EXPECT_EQ(screenMinX, 0);
    EXPECT_EQ(screenMinY, 0);
    EXPECT_EQ(screenMaxX, 639);
    EXPECT_EQ(screenMaxY, 479);
    ColourBars();
    auto shown = ShownBars();
    for (int c = 0; c < 16; ++c) EXPECT_EQ(shown[c], Dac(0, 0, 0)) << c;
    LoadPalette();
    static const int table[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63},  {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 63, 21}, {18, 34, 39}, {63, 63, 63},
    };
    shown = ShownBars();
    for (int c = 0; c < 16; ++c) EXPECT_EQ(shown[c], Dac(table[c][0], table[c][1], table[c][2])) << c;
    BlankPalette();
    shown = ShownBars();
    for (int c = 0; c < 16; ++c) EXPECT_EQ(shown[c], Dac(0, 0, 0)) << c;
}

TEST_F(GraphicsTest, RetraceWaitReturnsAtTheStartOfTheNextRetrace) {
    Start();
    WaitVerticalRetrace();
    EXPECT_TRUE(VgaReadStatus1() & VgaRetraceBit);
    uint64_t first = host::NowMicros();
    // Called again during that retrace, it lets it pass and waits a frame.
    WaitVerticalRetrace();
    EXPECT_TRUE(VgaReadStatus1() & VgaRetraceBit);
    uint64_t frame = host::NowMicros() - first;
    EXPECT_GT(frame, 10000u);
    EXPECT_LT(frame, 20000u);
}

TEST(GraphicsStart, OtherAdaptersEndWithTheGraphicsMessage) {
    for (const char* adapter : {"ega", "none"}) {
        support::TempDir scratch("screen_test");
        const std::string dump = scratch / "dump.txt";
        EXPECT_EXIT(
            {
                std::string error;
                if (!host::StartForTest({"--adapter", adapter, "--text-dump", dump}, error)) std::_Exit(90);
                InitGraphics();
                std::_Exit(91);
            },
            ::testing::ExitedWithCode(97), "")
            << adapter;
        std::string text = support::ReadFile(dump);
        EXPECT_NE(text.find("Fehler bei der Graphikinitialisierung...."), std::string::npos) << adapter;
        EXPECT_NE(text.find("Mirsant hat einen Fehler festgestellt!"), std::string::npos) << adapter;
    }
}

}  // namespace
