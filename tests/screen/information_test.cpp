// The information dialog and the insect's drift: the figure, its pacing and
// jitter, the range, and the state left behind after closing.
#include <cmath>

#include "menu/base/random.h"
#include "menu/base/state.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/information.h"
#include "menu/screen/main_screen.h"
#include "platform/host/machine.h"
#include "tests/screen/screen_fixture.h"

namespace {

std::vector<std::pair<int, int>> Directions(DriftState& s, int steps) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < steps; ++i) {
        i16 x, y;
        DriftDirection(s, x, y);
        out.push_back({x, y});
    }
    return out;
}

TEST(Drift, FirstStepRightAndDownThenRightAndUp) {
    DriftState s;
    DriftReset(s);
    auto d = Directions(s, 200);
    EXPECT_EQ(d[0], std::make_pair(1, 1));
    for (int i = 1; i < 90; ++i) EXPECT_EQ(d[i], std::make_pair(1, -1)) << "step " << i + 1;
    // y turns where 3 * angle passes pi (about step 95), x where angle passes
    // pi / 2 (about step 143).
    int yTurn = 0, xTurn = 0;
    for (int i = 1; i < 200; ++i) {
        if (!yTurn && d[i].second == 1) yTurn = i + 1;
        if (!xTurn && d[i].first == -1) xTurn = i + 1;
    }
    EXPECT_GE(yTurn, 95);
    EXPECT_LE(yTurn, 97);
    EXPECT_GE(xTurn, 143);
    EXPECT_LE(xTurn, 145);
}

TEST(Drift, AngleStartsAgainAfterNine) {
    DriftState s;
    DriftReset(s);
    Directions(s, 818);
    EXPECT_LT(s.angle, 9.0);
    EXPECT_GT(s.angle, 8.9);
    Directions(s, 1);
    EXPECT_EQ(s.angle, 0.0);
    Directions(s, 1);
    EXPECT_NEAR(s.angle, 0.011, 1e-12);
}

TEST(Drift, ResetGivesTheSameFigureAgain) {
    DriftState s;
    DriftReset(s);
    auto first = Directions(s, 1000);
    DriftReset(s);
    EXPECT_EQ(Directions(s, 1000), first);
}

// Without a 387 the figure comes from whole numbers, and it is the same
// figure: every step goes the way the floating-point one goes, over three
// full rounds (each restart from angle 0 and its first step included), and
// again after the dialog is opened anew.
TEST(Drift, WholeNumberFigureIsTheFloatingPointOneStepByStep) {
    DriftState real, whole;
    for (int opening = 1; opening <= 2; ++opening) {
        DriftReset(real);
        DriftReset(whole);
        ASSERT_TRUE(real.fpu);
        whole.fpu = false;
        for (int step = 1; step <= 3 * 819; ++step) {
            i16 rx, ry, wx, wy;
            DriftDirection(real, rx, ry);
            DriftDirection(whole, wx, wy);
            ASSERT_EQ(std::make_pair(wx, wy), std::make_pair(rx, ry)) << "opening " << opening << ", step " << step;
        }
        EXPECT_EQ(whole.angle, 0.0);  // the floating-point state is not touched
    }
}

class InformationTest : public ScreenTest {};

// Runs DriftStep as the dialog loop does: read, then step.
void Passes(DriftState& s, int n) {
    for (int i = 0; i < n; ++i) {
        ReadMouse(mouseX, mouseY, mouseButtons);
        DriftStep(s);
    }
}

TEST_F(InformationTest, OneStepEvery151PassesWithJitterOfAtMostOnePixel) {
    Start();
    PointerLimitsDialog();
    std::vector<std::pair<int, int>> moves;
    for (u32 seed = 1; seed <= 24; ++seed) {
        RandomSeed(seed);
        DriftState s;
        DriftReset(s);
        SetPointerPosition(300, 200);
        Passes(s, 150);
        int x, y;
        DriverPosition(x, y);
        ASSERT_EQ(std::make_pair(x, y), std::make_pair(300, 200)) << "moved before pass 151";
        Passes(s, 1);
        DriverPosition(x, y);
        // Right and down by one, give or take one pixel of jitter each way.
        EXPECT_GE(x - 300, 0);
        EXPECT_LE(x - 300, 2);
        EXPECT_GE(y - 200, 0);
        EXPECT_LE(y - 200, 2);
        moves.push_back({x - 300, y - 200});
        EXPECT_EQ(s.counter, 0);
    }
    std::sort(moves.begin(), moves.end());
    moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
    EXPECT_GE(moves.size(), 4u);  // the jitter is there, and not one fixed offset
}

TEST_F(InformationTest, TheUsersMovementAndTheDriftAddUp) {
    Start();
    PointerLimitsDialog();
    DriftState s;
    DriftReset(s);
    SetPointerPosition(300, 200);
    Passes(s, 150);
    host::MouseMoveBy(20, -10);  // the user moves the mouse just before the step
    Passes(s, 1);
    int x, y;
    DriverPosition(x, y);
    EXPECT_GE(x, 320);
    EXPECT_LE(x, 322);
    EXPECT_GE(y, 190);
    EXPECT_LE(y, 192);
}

TEST_F(InformationTest, DriftNeverLeavesTheDialogRange) {
    Start();
    PointerLimitsDialog();
    RandomSeed(99);
    DriftState s;
    DriftReset(s);
    // From a corner the figure first pushes right and down, then up: start
    // at the top right.
    SetPointerPosition(474, 142);
    int minX = 999, maxX = -1, minY = 999, maxY = -1;
    for (int step = 0; step < 1700; ++step) {
        Passes(s, DriftPassesPerStep);
        int x, y;
        DriverPosition(x, y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    EXPECT_GE(minX, 166);
    EXPECT_LE(maxX, 474);
    EXPECT_GE(minY, 142);
    EXPECT_LE(maxY, 304);
    EXPECT_LT(minX, 474 - 50);  // and it did crawl
}

TEST_F(InformationTest, WithoutMouseNoDrift) {
    Start({"--no-mouse"});
    DriftState s;
    DriftReset(s);
    for (int i = 0; i < 1000; ++i) DriftStep(s);
    EXPECT_EQ(s.counter, 0);
    EXPECT_EQ(s.angle, 0.0);
}

TEST_F(InformationTest, ClosingLeavesScreenArrowRangeAndHiddenPointer) {
    Start({"--clock", "2010-06-01 12:00:00"}, {"wait 2000", "key Enter"});
    DrawMainScreen();
    UpdateClock();
    std::vector<u8> before = Snapshot(0, 0, 639, 479);
    ShowInformation();
    EXPECT_GE(host::NowMicros(), 2000000u);
    EXPECT_EQ(Differences(Snapshot(0, 0, 639, 479), before), 0);
    EXPECT_EQ(pointerVisible, 0);
    host::PointerShape p = host::MousePointer();
    EXPECT_FALSE(p.shown);
    EXPECT_EQ(p.hotX, 1);
    EXPECT_EQ(p.hotY, 0);
    EXPECT_EQ(p.screenMask[0], 0x9FFF);
    // It crawled away from "OK", where it was put.
    EXPECT_NE(std::make_pair(int(p.x), int(p.y)), std::make_pair(340, 288));
    host::MouseMoveTo(0, 0);
    int x, y;
    DriverPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// The host stops a program that uses the unit it does not have (status 125),
// so this also shows that nothing in the dialog reaches for it.
TEST_F(InformationTest, WithoutFpuTheInsectCrawlsAllTheSame) {
    Start({"--no-fpu", "--clock", "2010-06-01 12:00:00"}, {"wait 2000", "key Enter"});
    DrawMainScreen();
    ShowInformation();
    EXPECT_GE(host::NowMicros(), 2000000u);
    host::PointerShape p = host::MousePointer();
    EXPECT_NE(std::make_pair(int(p.x), int(p.y)), std::make_pair(340, 288));
}

TEST_F(InformationTest, WithoutMouseClosesWithEsc) {
    Start({"--no-mouse", "--clock", "2010-06-01 12:00:00"}, {"wait 500", "key Esc"});
    DrawMainScreen();
    UpdateClock();
    std::vector<u8> before = Snapshot(0, 0, 639, 479);
    ShowInformation();
    EXPECT_GE(host::NowMicros(), 500000u);
    EXPECT_EQ(Differences(Snapshot(0, 0, 639, 479), before), 0);
}

}  // namespace
