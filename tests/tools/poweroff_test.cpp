// poweroff headless: the five box lines, their colours, the scroll at the
// bottom of the screen, the flush, and the immediate end.
#include <string>

#include "tests/tools/scenario.h"

namespace {

using Poweroff = ScenarioTest;

const std::vector<std::string> box = {
    "   ┌" + Times(73, "─") + "┐ ",
    "   │                   Cache-Programm schließt seine Dateien                 │ ",
    "   │" + std::string(73, ' ') + "│ ",
    "   │           ===> Der Rechner kann nun ausgeschaltet werden <===           │ ",
    "   └" + Times(73, "─") + "┘ ",
};

TEST_F(Poweroff, WritesTheBoxBelowTheCursorAndEndsAtOnce) {
    for (const auto& words : std::vector<std::vector<std::string>>{{}, {"egal", "/x"}}) {
        std::vector<std::string> args = {"--cursor", "3,40"};
        args.insert(args.end(), words.begin(), words.end());
        const RunResult r = Run("poweroff", args);
        EXPECT_EQ(r.status, 0);
        EXPECT_LT(r.TimeOf("exit 0"), 100);
        // What the box says about the cache is made true before it is shown.
        EXPECT_EQ(r.Count("flush"), 1);
        EXPECT_LT(r.IndexOf("flush"), r.IndexOf("exit 0"));
        ASSERT_EQ(r.rows.size(), 25u);
        // The first line end leaves row 3 untouched.
        EXPECT_EQ(r.rows[2], std::string(80, ' '));
        EXPECT_EQ(r.attrs[2], Times(80, "07"));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(r.rows[3 + i], box[i] + " ") << i;
            EXPECT_EQ(r.attrs[3 + i], Times(79, "4F") + "07") << i;
        }
        for (int row = 9; row <= 25; ++row) EXPECT_EQ(r.attrs[row - 1], Times(80, "07")) << row;
    }
}

TEST_F(Poweroff, AtTheBottomRedLineEndsBringInRedRowsAndTheLastTwoBlackOnes) {
    const RunResult r = Run("poweroff", {"--cursor", "25,1", "--screen-attr", "1E"});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.rows.size(), 25u);
    EXPECT_EQ(r.attrs[17], Times(80, "1E"));  // the row the cursor was on
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.rows[18 + i], box[i] + " ") << i;
        EXPECT_EQ(r.attrs[18 + i], Times(80, "4F")) << i;
    }
    for (int row = 24; row <= 25; ++row) {
        EXPECT_EQ(r.rows[row - 1], std::string(80, ' '));
        EXPECT_EQ(r.attrs[row - 1], Times(80, "07")) << row;
    }
}

}  // namespace
