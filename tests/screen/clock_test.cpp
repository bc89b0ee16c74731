// The clock: its texts and places, drawing only on a new minute, the turn of
// the year, and the pointer left as it was.
#include "menu/base/state.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/main_screen.h"
#include "platform/graph.h"
#include "platform/host/machine.h"
#include "platform/pixel_plane.h"
#include "tests/screen/screen_fixture.h"

namespace {

class ClockTest : public ScreenTest {};

// The clock field as it must look: light grey, the two texts in black at the
// given x (the blanks of the centring draw nothing).
std::vector<u8> ExpectedField(int timeX, const char* time, int dateX, const char* date) {
    Paint(300, 20, 520, 75, 14);
    SetFillStyle(SolidFill, 7);
    Bar(330, 26, 510, 68);
    SetColor(0);
    OutTextXYs(i16(timeX), 38, time);
    OutTextXYs(i16(dateX), 54, date);
    return Snapshot(300, 20, 520, 75);
}

std::vector<u8> ClockField() {
    Paint(300, 20, 520, 75, 14);
    UpdateClock();
    return Snapshot(300, 20, 520, 75);
}

// Expected texts are in code page 437, as the program's own strings are.
struct ClockCase {
    const char* clock;
    int timeX;
    const char* time;
    int dateX;
    const char* date;
};

TEST_F(ClockTest, TimeAndDateCentredInTwentyTwoCharacters) {
    static const ClockCase cases[] = {
        {"1995-01-05 09:05:00", 396, "9:05", 356, "5.Januar 1995"},
        {"2026-09-30 10:07:30", 388, "10:07", 340, "30.September 2026"},
        {"2000-03-03 07:30:00", 396, "7:30", 364, "3.M\x84rz 2000"},
        {"1999-12-24 23:00:59", 388, "23:00", 348, "24.Dezember 1999"},
    };
    for (const ClockCase& c : cases) {
        Start({"--clock", c.clock});
        std::vector<u8> got = ClockField();
        EXPECT_EQ(Differences(got, ExpectedField(c.timeX, c.time, c.dateX, c.date)), 0) << c.clock;
        EXPECT_NE(Differences(got, ExpectedField(c.timeX + 8, c.time, c.dateX, c.date)), 0);
    }
}

TEST_F(ClockTest, DrawsOnlyWhenTheMinuteChanges) {
    Start({"--clock", "1999-12-31 23:59:30"});
    UpdateClock();
    EXPECT_EQ(lastClockMinute, 59);
    // Within the same minute nothing is drawn: a mark in the field stays.
    PixSetPixel(335, 30, 12);
    UpdateClock();
    EXPECT_EQ(PixGetPixel(335, 30), 12);
    host::Advance(31000000);
    std::vector<u8> got = ClockField();
    EXPECT_EQ(lastClockMinute, 0);
    EXPECT_EQ(Differences(got, ExpectedField(396, "0:00", 356, "1.Januar 2000")), 0);
}

TEST_F(ClockTest, PointerShownStaysShownAndHiddenStaysHidden) {
    Start({"--clock", "2001-02-03 04:05:06"});
    ShowPointer();
    UpdateClock();
    EXPECT_EQ(pointerVisible, 1);
    EXPECT_TRUE(host::MousePointer().shown);
    HidePointer();
    lastClockMinute = 89;
    UpdateClock();
    EXPECT_EQ(pointerVisible, 0);
    EXPECT_FALSE(host::MousePointer().shown);
}

}  // namespace
