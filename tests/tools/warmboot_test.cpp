// warmboot headless: no question, no text; the flush, then the warm reset.
#include <string>

#include "tests/tools/scenario.h"

namespace {

using Warmboot = ScenarioTest;

TEST_F(Warmboot, FlushesThenRestartsWarmAtOnce) {
    for (const auto& words : std::vector<std::vector<std::string>>{{}, {"C:", "/x"}}) {
        std::vector<std::string> args = {"--max-time", "10", "--screen-attr", "1E"};
        args.insert(args.end(), words.begin(), words.end());
        const RunResult r = Run("warmboot", args);
        EXPECT_EQ(r.status, 254);
        const long flush = r.IndexOf("flush"), reset = r.IndexOf("reset 1234");
        ASSERT_GE(flush, 0);
        ASSERT_GE(reset, 0);
        EXPECT_LT(flush, reset);
        EXPECT_EQ(r.Count("flush"), 1);
        EXPECT_LT(r.TimeOf("reset 1234"), 50);  // no wait, no question
        EXPECT_FALSE(r.Logged("reset 7F7F"));
        EXPECT_FALSE(r.Logged("exit 0"));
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
