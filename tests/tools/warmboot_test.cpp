// warmboot headless: no question, no text; the flush, then the warm reset,
// or the cold one with /K.
#include <string>

#include "tests/tools/scenario.h"

namespace {

using Warmboot = ScenarioTest;

TEST_F(Warmboot, FlushesThenRestartsAtOnceWarmOrColdWithK) {
    const struct {
        std::vector<std::string> words;
        const char* reset;
        const char* other;
    } cases[] = {
        {{}, "reset 1234", "reset 7F7F"},
        {{"C:", "/x"}, "reset 1234", "reset 7F7F"},  // other words change nothing
        {{"/K"}, "reset 7F7F", "reset 1234"},
        {{"/k", "C:"}, "reset 7F7F", "reset 1234"},
        {{"C:", "/K"}, "reset 1234", "reset 7F7F"},  // only as the first word
        {{"/KALT"}, "reset 1234", "reset 7F7F"},
    };
    for (const auto& c : cases) {
        std::string words;
        for (const std::string& w : c.words) words += w + " ";
        std::vector<std::string> args = {"--max-time", "10", "--screen-attr", "1E"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const RunResult r = Run("warmboot", args);
        EXPECT_EQ(r.status, 254) << words;
        const long flush = r.IndexOf("flush"), reset = r.IndexOf(c.reset);
        ASSERT_GE(flush, 0) << words;
        ASSERT_GE(reset, 0) << words;
        EXPECT_LT(flush, reset) << words;
        EXPECT_EQ(r.Count("flush"), 1) << words;
        EXPECT_LT(r.TimeOf(c.reset), 50) << words;  // no wait, no question
        EXPECT_FALSE(r.Logged(c.other)) << words;
        EXPECT_FALSE(r.Logged("exit 0")) << words;
        // Nothing written: every cell keeps the start attribute.
        ASSERT_EQ(r.rows.size(), 25u);
        for (int row = 0; row < 25; ++row) {
            EXPECT_EQ(r.rows[row], std::string(80, ' ')) << row;
            EXPECT_EQ(r.attrs[row], Times(80, "1E")) << row;
        }
    }
}

// A key typed ahead is no answer to anything: the restart comes all the same.
TEST_F(Warmboot, AKeyWaitingChangesNothing) {
    const RunResult r = Run("warmboot", {"--max-time", "10"}, "key n\n");
    EXPECT_EQ(r.status, 254);
    EXPECT_TRUE(r.Logged("reset 1234"));
}

}  // namespace
