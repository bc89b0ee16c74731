// The mouse link: hit tests on edges and gaps, show/hide pairing, shapes,
// ranges and placement, the release wait, and the keyboard-only case.
#include "menu/base/state.h"
#include "menu/pointer/pointer.h"
#include "platform/host/machine.h"
#include "tests/screen/screen_fixture.h"

namespace {

struct HitCase {
    int x, y;
    bool inside;
};

TEST(PointInRect, EdgesCountAsInsideAndOneBeyondDoesNot) {
    static const HitCase cases[] = {
        {10, 110, true},  {430, 142, true}, {10, 142, true},  {430, 110, true},
        {200, 126, true}, {9, 110, false},  {430, 143, false}, {431, 120, false},
        {200, 109, false}, {-10, 120, false},
    };
    for (const HitCase& c : cases) {
        mouseX = i16(c.x);
        mouseY = i16(c.y);
        EXPECT_EQ(PointInRect(10, 110, 430, 142), c.inside) << c.x << "," << c.y;
    }
}

TEST(PointInRect, NegativePositionLiesInNoRectangleEvenTheWidest) {
    // A 16-bit unsigned compare would read -1 as 65535 and find it inside.
    mouseX = -1;
    mouseY = 5;
    EXPECT_FALSE(PointInRect(0, 0, 65535, 65535));
    mouseX = 5;
    mouseY = -1;
    EXPECT_FALSE(PointInRect(0, 0, 65535, 65535));
}

// Which of count rectangles (left, first + step * i, right, first + step * i
// + height), i = 1..count, holds the point: 0 for none, -1 for two.
int HitAt(int x, int y, int left, int right, int first, int step, int height, int count) {
    mouseX = i16(x);
    mouseY = i16(y);
    int hit = 0;
    for (int i = 1; i <= count; ++i) {
        int top = first + step * i;
        if (PointInRect(u16(left), u16(top), u16(right), u16(top + height))) hit = hit ? -1 : i;
    }
    return hit;
}
// The main loop's list entries (1..10) and command buttons (1..5).
int ListEntryAt(int x, int y) { return HitAt(x, y, 10, 430, 74, 36, 32, 10); }
int ButtonAt(int x, int y) { return HitAt(x, y, 456, 628, 38, 72, 68, 5); }

TEST(PointInRect, GapsBetweenEntriesAndButtonsBelongToNothing) {
    for (int i = 1; i < 10; ++i) {
        int bottom = 110 + 36 * (i - 1) + 32;
        EXPECT_EQ(ListEntryAt(20, bottom), i);
        for (int gap = bottom + 1; gap <= bottom + 3; ++gap) EXPECT_EQ(ListEntryAt(20, gap), 0) << gap;
        EXPECT_EQ(ListEntryAt(20, bottom + 4), i + 1);
    }
    for (int k = 1; k < 5; ++k) {
        int bottom = 72 * k + 106;
        EXPECT_EQ(ButtonAt(628, bottom), k);
        for (int gap = bottom + 1; gap <= bottom + 3; ++gap) EXPECT_EQ(ButtonAt(500, gap), 0) << gap;
        EXPECT_EQ(ButtonAt(456, bottom + 4), k + 1);
    }
    EXPECT_EQ(ButtonAt(455, 150), 0);
    EXPECT_EQ(ButtonAt(629, 150), 0);
    EXPECT_EQ(ListEntryAt(431, 120), 0);
}

class PointerTest : public ScreenTest {};

TEST_F(PointerTest, ShowAndHideReachTheDriverStrictlyAlternating) {
    Start();
    ShowPointer();
    ShowPointer();
    EXPECT_TRUE(host::MousePointer().shown);
    // A second show must not have raised the driver's counter: one hide hides.
    HidePointer();
    EXPECT_FALSE(host::MousePointer().shown);
    EXPECT_EQ(pointerVisible, 0);
    HidePointer();
    ShowPointer();
    // A hide too many must not have lowered it either: one show shows.
    EXPECT_TRUE(host::MousePointer().shown);
    EXPECT_EQ(pointerVisible, 1);
}

TEST_F(PointerTest, ShapesReachTheDriverScreenMaskFirst) {
    Start();
    struct ShapeCase {
        u16 shape;
        int hotX, hotY;
        u16 screen0, screen15, cursor1, cursor11;
    };
    static const ShapeCase cases[] = {
        {PointerArrow, 1, 0, 0x9FFF, 0xFE3F, 0x2000, 0x2300},
        {PointerInsect, 6, 6, 0xFFFF, 0xFFFF, 0x0000, 0x0100},
        {PointerTile, 1, 1, 0x0000, 0x0000, 0x7FFE, 0x6492},
    };
    for (const ShapeCase& c : cases) {
        SetPointerShape(c.shape);
        host::PointerShape p = host::MousePointer();
        EXPECT_EQ(p.hotX, c.hotX) << c.shape;
        EXPECT_EQ(p.hotY, c.hotY) << c.shape;
        EXPECT_EQ(p.screenMask[0], c.screen0) << c.shape;
        EXPECT_EQ(p.screenMask[15], c.screen15) << c.shape;
        EXPECT_EQ(p.cursorMask[1], c.cursor1) << c.shape;
        EXPECT_EQ(p.cursorMask[11], c.cursor11) << c.shape;
    }
}

TEST_F(PointerTest, DialogRangeHoldsThePointerInsideTheFrame) {
    Start();
    PointerLimitsDialog();
    int x, y;
    host::MouseMoveTo(0, 0);
    DriverPosition(x, y);
    EXPECT_EQ(x, 166);
    EXPECT_EQ(y, 142);
    host::MouseMoveTo(639, 479);
    DriverPosition(x, y);
    EXPECT_EQ(x, 474);
    EXPECT_EQ(y, 304);
    PointerLimitsFullScreen();
    host::MouseMoveTo(639, 479);
    DriverPosition(x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
}

TEST_F(PointerTest, PlacementOnJaAndOk) {
    Start();
    PointerLimitsDialog();
    int x, y;
    PlacePointerOnDialogButton(DialogYes);
    DriverPosition(x, y);
    EXPECT_EQ(x, 280);
    EXPECT_EQ(y, 266);
    PlacePointerOnDialogButton(DialogOk);
    DriverPosition(x, y);
    EXPECT_EQ(x, 340);
    EXPECT_EQ(y, 288);
}

TEST_F(PointerTest, ReadMouseStoresPositionAndButtons) {
    // After the driver's reset in Start, which centres the pointer.
    Start({}, {"wait 100", "mouse 123 234", "press right"});
    host::Advance(200000);
    ReadMouse(mouseX, mouseY, mouseButtons);
    EXPECT_EQ(mouseX, 123);
    EXPECT_EQ(mouseY, 234);
    EXPECT_EQ(mouseButtons, 2);
}

TEST_F(PointerTest, ReleaseWaitHoldsUntilReleasedAndLeavesPointerHidden) {
    Start({}, {"press left", "wait 200", "release left"});
    ShowPointer();
    mouseX = 77;
    mouseY = 66;
    mouseButtons = 1;
    WaitButtonRelease();
    EXPECT_GE(host::NowMicros(), 200000u);  // virtual time: the release came at 200 ms
    EXPECT_FALSE(host::MousePointer().shown);
    EXPECT_EQ(pointerVisible, 0);
    // The shared state is the caller's, not the wait's.
    EXPECT_EQ(mouseX, 77);
    EXPECT_EQ(mouseY, 66);
    EXPECT_EQ(mouseButtons, 1);
}

TEST_F(PointerTest, WithoutDriverNothingChangesAndNothingWaits) {
    Start({"--no-mouse"}, {"press left", "wait 5000", "release left"});
    DetectMouse();
    EXPECT_EQ(mousePresent, 0);
    ReadMouse(mouseX, mouseY, mouseButtons);
    EXPECT_EQ(mouseX, 10);
    EXPECT_EQ(mouseY, 10);
    EXPECT_EQ(mouseButtons, 0);
    ShowPointer();
    EXPECT_EQ(pointerVisible, 0);
    WaitButtonRelease();
    EXPECT_LT(host::NowMicros(), 5000000u);
    EXPECT_TRUE(PointInRect(10, 10, 10, 10));
    EXPECT_FALSE(PointInRect(11, 10, 20, 20));
}

}  // namespace
