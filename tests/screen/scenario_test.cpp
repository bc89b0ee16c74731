// The real menu headless, read back from screenshots: the pointer shapes as
// the driver draws them, the clock running while a dialog is open, and the
// insect crawling over the information dialog. Uses the menu scenario
// harness of tests/menu.
#include <gtest/gtest.h>

#include "tests/menu/scenario.h"

namespace {

using menutest::kBackground;
using menutest::kBlack;
using menutest::kWhite;
using menutest::MenuSetup;
using menutest::Picture;

// Pixels that differ between two pictures inside the rectangle.
int Differences(const Picture& a, const Picture& b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += !(a.At(x, y) == b.At(x, y));
    return n;
}

TEST(ScreenScenario, ArrowAtStartTileWhileRightButtonHeldArrowAgain) {
    MenuSetup s;
    menutest::RunResult r = s.Run(menutest::AtMainLoop() +
          "screenshot start.png\n"
          "mouse 200 300\npress right\nwait 100\nscreenshot tile.png\n"
          "release right\nwait 100\nscreenshot arrow.png\n"
          "key Esc\nwait 600\nkey j\n");
    ASSERT_EQ(r.status, 0);  // quit confirmed at the end
    // The arrow at (430, 90), hot spot (1, 0): black tip, white inside below it.
    Picture start = s.Shot("start.png");
    EXPECT_TRUE(start.At(430, 90) == kBlack);
    EXPECT_TRUE(start.At(431, 91) == kWhite);
    EXPECT_TRUE(start.At(429, 90) == kBackground);  // the transparent column 0
    // The tile at (200, 300), hot spot (1, 1): opaque black border, white field.
    Picture tile = s.Shot("tile.png");
    EXPECT_TRUE(tile.At(199, 299) == kBlack);
    EXPECT_TRUE(tile.At(214, 299) == kBlack);
    EXPECT_TRUE(tile.At(200, 300) == kWhite);
    EXPECT_TRUE(tile.At(213, 313) == kWhite);
    EXPECT_TRUE(tile.At(214, 314) == kBlack);
    Picture arrow = s.Shot("arrow.png");
    EXPECT_TRUE(arrow.At(200, 300) == kBlack);
    EXPECT_TRUE(arrow.At(201, 301) == kWhite);
    EXPECT_FALSE(arrow.At(214, 314) == kBlack);
}

TEST(ScreenScenario, ClockRunsWhileADialogIsOpen) {
    MenuSetup s;
    s.clock = "1995-01-05 09:05:50";
    menutest::RunResult r = s.Run(menutest::AtMainLoop() +
          "screenshot before.png\nkey w\n" + menutest::Settle() +
          "screenshot open.png\nwait 10000\nscreenshot later.png\n"
          "key n\nwait 600\nkey Esc\nwait 600\nkey j\n");
    ASSERT_EQ(r.status, 0);
    Picture before = s.Shot("before.png"), open = s.Shot("open.png"), later = s.Shot("later.png");
    ASSERT_TRUE(menutest::DialogOpen(open));
    ASSERT_TRUE(menutest::DialogOpen(later));
    EXPECT_EQ(Differences(before, open, 330, 26, 510, 68), 0);  // still 9:05
    EXPECT_GT(Differences(open, later, 330, 26, 510, 46), 0);   // the time line: 9:06
    EXPECT_EQ(Differences(open, later, 330, 47, 510, 68), 0);   // the same day
    EXPECT_EQ(Differences(open, later, 160, 136, 480, 310), 0); // the dialog untouched
}

TEST(ScreenScenario, InsectCrawlsOverTheInformationDialog) {
    MenuSetup s;
    menutest::RunResult r = s.Run(menutest::AtMainLoop() + "key i\nwait 1000\nscreenshot one.png\nwait 1000\n"
          "screenshot two.png\nkey Enter\n" + menutest::Settle() +
          "screenshot closed.png\nkey Esc\nwait 600\nkey j\n");
    ASSERT_EQ(r.status, 0);
    Picture one = s.Shot("one.png"), two = s.Shot("two.png"), closed = s.Shot("closed.png");
    ASSERT_TRUE(menutest::DialogOpen(one));
    ASSERT_TRUE(menutest::DialogOpen(two));
    // Only the pointer moved, and only inside the dialog.
    EXPECT_GT(Differences(one, two, 160, 136, 480, 310), 0);
    EXPECT_EQ(Differences(one, two, 0, 0, 639, 135), 0);
    EXPECT_EQ(Differences(one, two, 0, 311, 639, 479), 0);
    EXPECT_FALSE(menutest::DialogOpen(closed));
}

}  // namespace
