// The closing animation frame by frame: whatever the steps leave out or draw
// in a different order, every picture the screen shows is the one of a
// number of whole steps, or one caught between a step's lines.
#include <set>
#include <string>

#include "menu/base/ending.h"
#include "menu/screen/graphics.h"
#include "platform/host/machine.h"
#include "platform/host/vga_picture.h"
#include "tests/screen/screen_fixture.h"
#include "tests/support/files.h"
#include "tests/support/picture.h"

namespace {

class EndingFramesTest : public ScreenTest {};

constexpr int kW = 640, kH = 480;

// After k whole steps and the first `lines` lines of step k + 1 (top row,
// bottom row, left column, right column), the pixel is black.
bool BlackAfter(int x, int y, int k, int lines) {
    if (x < k || x > kW - 1 - k || y < k || y > kH - 1 - k) return true;
    return (lines >= 1 && y == k) || (lines >= 2 && y == kH - 1 - k) || (lines >= 3 && x == k) ||
           (lines >= 4 && x == kW - 1 - k);
}

bool Matches(const support::Picture& p, support::Rgb picture, int k, int lines) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((p.At(x, y) != picture) != BlackAfter(x, y, k, lines)) return false;
    return true;
}

TEST_F(EndingFramesTest, EveryFrameIsTheBandsOfWholeStepsOverTheUntouchedPicture) {
    // A shot every virtual millisecond: about one a step, each step being a
    // 1 ms pause after its lines.
    support::TempDir shots("ending_frames");
    const int count = 400, startMs = 50;
    std::vector<std::string> script = {"wait " + std::to_string(startMs)};
    for (int i = 0; i < count; ++i) {
        script.push_back("wait 1");
        script.push_back("screenshot " + std::string(shots / ("f" + std::to_string(i) + ".png")));
    }
    Start({"--no-mouse"}, script);
    // One colour but black everywhere, so a pixel left out or blackened too
    // early shows.
    LoadPalette();
    Paint(0, 0, kW - 1, kH - 1, 9);
    ASSERT_LT(host::NowMicros(), startMs * 1000u) << "the shots would begin before the picture";
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    host::VgaPicture(rgb, w, h);
    const support::Rgb picture = {rgb[0], rgb[1], rgb[2]};
    CloseInFromEdges();

    std::set<int> wholeSteps;
    bool sawAllBlack = false;
    for (int i = 0; i < count; ++i) {
        support::Picture p;
        if (!p.Load(shots / ("f" + std::to_string(i) + ".png"))) break;  // the animation had ended
        ASSERT_EQ(p.width, kW);
        int band = 0;
        while (band < kW && p.At(band, kH / 2) != picture) ++band;
        if (band == kW) {
            sawAllBlack = true;
            continue;
        }
        // The left band is k, or k + 1 once step k + 1 drew its left column.
        bool matched = false;
        for (int k = band; k >= 0 && k >= band - 1 && !matched; --k)
            for (int lines = 0; lines < 4 && !matched; ++lines) {
                matched = Matches(p, picture, k, lines);
                if (matched && lines == 0) wholeSteps.insert(k);
            }
        EXPECT_TRUE(matched) << "shot " << i << ", left band " << band;
    }
    EXPECT_TRUE(sawAllBlack);
    // The shots really followed the animation, nearly every step of it.
    EXPECT_GE(wholeSteps.size(), 200u);
}

}  // namespace
