// coldboot headless: the question, the cold start on J, the refusal on
// anything else, with the cursor shapes, the beep, the flush and the reset
// flag logged.
#include <string>

#include "tests/tools/scenario.h"

namespace {

using Coldboot = ScenarioTest;

// 25 characters wide; with 27 cells before it and 28 after it fills the 80 columns in the layout
// tests below.
const std::string question = " ==> Kaltstart (J/N) <== ";

TEST_F(Coldboot, JRestartsAfterASecondAndABeep) {
    for (const char* key : {"J", "j"}) {
        const RunResult r = Run("coldboot", {"--max-time", "10"}, std::string("wait 300\nkey ") + key + "\n");
        EXPECT_EQ(r.status, 254) << key;
        ASSERT_TRUE(r.Logged("cursor 20 20")) << key;
        const long sound = r.TimeOf("sound 420"), silence = r.TimeOf("nosound"), reset = r.TimeOf("reset 7F7F");
        // These stop the test at once, since the differences below mean nothing unless all three
        // events have a time.
        ASSERT_GE(sound, 0) << key;
        ASSERT_GE(silence, 0) << key;
        ASSERT_GE(reset, 0) << key;
        // The key comes at 300 ms and the beep one second later, at 1300, with less than 50 ms of
        // slack.
        EXPECT_GE(sound, 1300) << key;
        EXPECT_LT(sound, 1350) << key;
        EXPECT_GE(silence - sound, 200) << key;
        EXPECT_LT(silence - sound, 210) << key;
        EXPECT_GE(reset, silence) << key;
        // The start files the menu has just written reach the disk first.
        EXPECT_EQ(r.Count("flush"), 1) << key;
        // Order is checked by position in the log, which still decides when two events carry the
        // same millisecond.
        EXPECT_GT(r.IndexOf("flush"), r.IndexOf("nosound")) << key;
        EXPECT_LT(r.IndexOf("flush"), r.IndexOf("reset 7F7F")) << key;
        EXPECT_FALSE(r.Logged("cursor 1E 1F")) << key;  // nothing restored
        EXPECT_FALSE(r.Logged("exit 0")) << key;
    }
}

TEST_F(Coldboot, AnyOtherKeyRefusesAndRestoresTheCursor) {
    // Besides N in both cases, the list has control, function and cursor keys, a digit, and k, the
    // letter next to j.
    for (const char* key : {"N", "n", "Enter", "Esc", "Space", "F1", "Up", "k", "1"}) {
        const RunResult r = Run("coldboot", {"--max-time", "10"}, std::string("wait 300\nkey ") + key + "\n");
        EXPECT_EQ(r.status, 0) << key;
        EXPECT_FALSE(r.Logged("sound 420")) << key;
        EXPECT_FALSE(r.Logged("reset 7F7F")) << key;
        EXPECT_FALSE(r.Logged("flush")) << key;
        const long hidden = r.TimeOf("cursor 20 20"), shown = r.TimeOf("cursor 1E 1F");
        ASSERT_GE(hidden, 0) << key;
        // The cursor comes back within 50 ms of the key at 300, so a refusal does not go through
        // the one-second wait of the J path.
        EXPECT_GE(shown, 300) << key;
        EXPECT_LT(shown, 350) << key;
    }
}

TEST_F(Coldboot, QuestionStandsTwoRowsBelowTheCursorFromColumn28) {
    // The cursor starts in row 5, so the question lands in row 7, index 6. Its column 28 does not
    // depend on the starting column 60.
    const RunResult r = Run("coldboot", {"--cursor", "5,60", "--screen-attr", "1E", "now", "J"}, "key n\n");
    EXPECT_EQ(r.status, 0);  // parameters change nothing
    ASSERT_EQ(r.rows.size(), 25u);
    EXPECT_EQ(r.rows[6], std::string(27, ' ') + question + std::string(28, ' '));
    // The 27 cells to the left are written as blanks in 07, the question in CF, and the 28 cells
    // to the right keep the screen's 1E.
    EXPECT_EQ(r.attrs[6], Times(27, "07") + Times(25, "CF") + Times(28, "1E"));
    for (int row : {5, 6, 8, 9, 10, 11}) EXPECT_EQ(r.rows[row - 1], std::string(80, ' ')) << row;
}

TEST_F(Coldboot, AtTheBottomTheLineEndsScrollWithTheSameLayout) {
    const RunResult r = Run("coldboot", {"--cursor", "25,1"}, "key n\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.rows.size(), 25u);
    // Two line ends after the question and two after the answer: four rows up.
    EXPECT_EQ(r.rows[20], std::string(27, ' ') + question + std::string(28, ' '));
    // Index 20 is row 21, four above the bottom. Without --screen-attr the cells to the right read
    // 07 like those to the left.
    EXPECT_EQ(r.attrs[20], Times(27, "07") + Times(25, "CF") + Times(28, "07"));
}

TEST_F(Coldboot, KeyWaitingAtStartIsTheAnswer) {
    const RunResult r = Run("coldboot", {"--max-time", "10"}, "key j\n");
    EXPECT_EQ(r.status, 254);
    // With the key there from the start, only the one-second wait comes before the beep: 1000 ms
    // plus the same slack of 50.
    EXPECT_LT(r.TimeOf("sound 420"), 1050);
}

TEST_F(Coldboot, UserBreakWhileAskingEndsWith255) {
    const RunResult r = Run("coldboot", {"--max-time", "10"}, "wait 300\nkey Ctrl+Break\n");
    // A break has a status of its own, apart from 0 for a refusal and 254 for the restart.
    EXPECT_EQ(r.status, 255);
    EXPECT_FALSE(r.Logged("reset 7F7F"));
    ASSERT_EQ(r.rows.size(), 25u);
    EXPECT_EQ(r.rows[4].substr(0, 3), "^C ");
}

}  // namespace
