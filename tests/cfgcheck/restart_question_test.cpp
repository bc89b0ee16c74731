// The question of cfgcheck /F in one process on the simulated PC: while it
// waits, every pass of its loop hands the time slice back instead of
// spinning, and a key typed before it answers nothing. (The answers, the
// break and the exit codes: cfgcheck_test.cpp, headless.)
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "platform/host/devices.h"
#include "platform/host/machine.h"
#include "platform/text_screen.h"
#include "tests/support/files.h"
#include "tools/cfgcheck/restart_question.h"

namespace {

std::string Row(int row) {
    std::string s;
    for (int column = 0; column < 80; ++column) s += char(TxsGetCell(u16((row - 1) * 80 + column)) & 0xFF);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(RestartQuestion, WaitsHandingTheTimeSliceBackAndTakesNoKeyTypedAhead) {
    support::TempDir scratch("cfgcheck");
    support::WriteFile(scratch / "script", "key J\nwait 300\nkey n\nwait 300\nkey j\n");
    std::string error;
    ASSERT_TRUE(host::StartForTest({"--headless", "--script", scratch / "script"}, error)) << error;
    ConStart();

    struct Wait {
        bool answer;
        uint64_t untilMs;  // when its key comes
    };
    for (const Wait w : {Wait{false, 300}, Wait{true, 600}}) {
        const uint64_t startMicros = host::NowMicros();
        const uint64_t releasesBefore = host::IdleReleases();
        EXPECT_EQ(RestartAnyway(), w.answer) << w.untilMs;
        const uint64_t waitedMicros = host::NowMicros() - startMicros;
        const uint64_t released = host::IdleReleases() - releasesBefore;
        // The typed-ahead J was dropped: the answer waited for the later key.
        EXPECT_GE(host::NowMicros(), w.untilMs * 1000) << w.untilMs;
        // Each pass costs one key test and, finding none, released the
        // slice: a spinning loop releases nothing.
        EXPECT_GT(waitedMicros, 250000u) << w.untilMs;
        EXPECT_GE(released * host::CostKeyTest, waitedMicros * 9 / 10) << w.untilMs;
    }
    EXPECT_EQ(Row(2), " Trotzdem neu starten? (J/N)");
    EXPECT_EQ(Row(4), " Trotzdem neu starten? (J/N)");
}

}  // namespace
