// waitkey headless: the prompt, and what ends the wait (keys, buttons, no
// mouse, the user break).
#include <string>

#include "tests/tools/scenario.h"

namespace {

using Waitkey = ScenarioTest;

// 53 characters but 54 bytes, since the ü takes two in UTF-8; the tests therefore pad by the
// literal 53 and not by prompt.size().
const std::string prompt = " ==> Zurück zu Mirsant mit Taste oder Mausklick..... ";

TEST_F(Waitkey, PromptInWhiteOnBlueThenALineEnd) {
    const RunResult r = Run("waitkey", {"--cursor", "4,1", "--screen-attr", "1E"}, "key a\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.rows.size(), 25u);
    EXPECT_EQ(r.rows[3], prompt + std::string(80 - 53, ' '));
    // Two hex digits per cell: 53 prompt cells and 27 untouched ones make up the 80 columns.
    EXPECT_EQ(r.attrs[3], Times(53, "1F") + Times(27, "1E"));
    EXPECT_EQ(r.attrs[4], Times(80, "1E"));  // nothing written below
}

TEST_F(Waitkey, PromptOnTheLastRowScrollsInABlackRow) {
    const RunResult r = Run("waitkey", {"--cursor", "25,1", "--screen-attr", "1E"}, "key a\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.rows.size(), 25u);
    // The line end after the prompt scrolls the screen by one, so the prompt written on row 25 is
    // found on row 24 (index 23).
    EXPECT_EQ(r.rows[23], prompt + std::string(80 - 53, ' '));
    EXPECT_EQ(r.attrs[24], Times(80, "07"));
}

TEST_F(Waitkey, EndsAtTheFirstKeyOrButton) {
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"character key", "wait 400\nkey x\n"},
        {"function key", "wait 400\nkey F1\n"},
        {"cursor key", "wait 400\nkey Up\n"},
        {"left button", "wait 400\npress left\n"},
        {"right button", "wait 400\npress right\n"},
        {"middle button", "wait 400\npress middle\n"},
        {"click", "wait 400\nclick left\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = Run("waitkey", {"--max-time", "5"}, c.script);
        EXPECT_EQ(r.status, 0) << c.name;
        const long end = r.TimeOf("exit 0");
        // TimeOf gives -1 when the line was never logged, so this lower bound also fails for a run
        // without a normal exit.
        EXPECT_GE(end, 400) << c.name;
        EXPECT_LT(end, 450) << c.name;  // not waiting for the release either
    }
}

TEST_F(Waitkey, KeyOrButtonAlreadyThereAtStartEndsAtOnce) {
    // No wait comes before the input, so it is pending from the start; it must count as the answer
    // and not be discarded.
    for (const char* script : {"key Enter\n", "press left\n", "key F10\n"}) {
        const RunResult r = Run("waitkey", {"--max-time", "5"}, script);
        EXPECT_EQ(r.status, 0) << script;
        EXPECT_LT(r.TimeOf("exit 0"), 50) << script;
    }
}

TEST_F(Waitkey, WaitsWithoutInputAndWithoutAMouseOnlyForKeys) {
    EXPECT_EQ(Run("waitkey", {"--max-time", "3"}).status, 124);
    // The click comes at 300 ms and the key at 300 + 500 = 800 ms, so an end before 800 would mean
    // the click had counted.
    const RunResult r = Run("waitkey", {"--no-mouse", "--max-time", "5"}, "wait 300\nclick left\nwait 500\nkey Space\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_GE(r.TimeOf("exit 0"), 800);
}

TEST_F(Waitkey, UserBreakEndsWith255AndWritesCaretC) {
    const RunResult r = Run("waitkey", {"--max-time", "5"}, "wait 300\nkey Ctrl+Break\n");
    EXPECT_EQ(r.status, 255);
    ASSERT_EQ(r.rows.size(), 25u);
    EXPECT_EQ(r.rows[1].substr(0, 3), "^C ");
    // Four digits cover two cells, the ^ and the C: they are in 07, not in the 1F of the prompt.
    EXPECT_EQ(r.attrs[1].substr(0, 4), "0707");
}

}  // namespace
