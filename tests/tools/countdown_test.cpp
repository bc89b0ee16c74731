// countdown headless: the box, the count in it, its timing by the DOS clock,
// and the parameters that end it at once.
#include <string>

#include "tests/tools/scenario.h"

namespace {

using Countdown = ScenarioTest;

const std::string blankRow(80, ' ');
const std::string top = "   ┌" + Times(73, "─") + "┐  ";
const std::string bottom = "   └" + Times(73, "─") + "┘  ";
// The text line with the count field (columns 17 to 21) as given.
std::string TextLine(const std::string& field5) {
    return "   │ Warte noch " + field5 + "Sekunden.    Kannst ja solange ein Buch lesen....       │  ";
}

// A whole second, so that the clock's seconds change at 1000 ms, 2000 ms, ...
const std::vector<std::string> onTheSecond = {"--clock", "2026-03-01 10:00:00"};

std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

TEST_F(Countdown, ParametersWithoutACountEndAtOnceWritingNothing) {
    const std::vector<std::vector<std::string>> lines = {
        {}, {"0"}, {"abc"}, {"10s"}, {"65536"}, {"$"}, {"+"}, {"0x10"}, {"2147483648"},
    };
    for (const auto& words : lines) {
        const RunResult r = Run("countdown", With({"--cursor", "5,1", "--max-time", "5"}, words));
        const std::string shown = words.empty() ? "(none)" : words[0];
        EXPECT_EQ(r.status, 0) << shown;
        ASSERT_EQ(r.rows.size(), 25u) << shown;
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(r.rows[row - 1], blankRow) << shown << " row " << row;
            EXPECT_EQ(r.attrs[row - 1], Times(80, "07")) << shown << " row " << row;
        }
        EXPECT_LT(r.TimeOf("exit 0"), 100) << shown;
    }
}

TEST_F(Countdown, CountsDownInTheBoxOncePerSecond) {
    const RunResult r = Run("countdown", With(onTheSecond, {"3"}),
                            "wait 500\ntextdump d0\nwait 1000\ntextdump d1\nwait 1000\ntextdump d2\n");
    EXPECT_EQ(r.status, 0);
    // Before the first change of the seconds the field is blank; the first
    // number is N - 1.
    EXPECT_EQ(Dump("d0").rows.at(2), TextLine("     "));
    EXPECT_EQ(Dump("d1").rows.at(2), TextLine("  2  "));
    EXPECT_EQ(Dump("d2").rows.at(2), TextLine("  1  "));
    // The wait is more than N - 1 and at most N seconds.
    const long end = r.TimeOf("exit 0");
    EXPECT_GT(end, 2000);
    EXPECT_LE(end, 3050);

    ASSERT_EQ(r.rows.size(), 25u);
    EXPECT_EQ(r.rows[0], blankRow);  // the first line end moved off row 1
    EXPECT_EQ(r.attrs[0], Times(80, "07"));
    EXPECT_EQ(r.rows[1], top);
    EXPECT_EQ(r.rows[2], TextLine("  0  "));
    EXPECT_EQ(r.rows[3], bottom);
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(r.attrs[row - 1], Times(79, "4F") + "07") << row;
    }
    for (int row = 5; row <= 25; ++row) EXPECT_EQ(r.rows[row - 1], blankRow) << row;
}

TEST_F(Countdown, StartingAtAnyFractionOfASecondItWaitsMoreThanNMinusOneSeconds) {
    // Without --clock the virtual clock starts at the host's time, mid-second.
    for (int run = 0; run < 3; ++run) {
        const RunResult r = Run("countdown", {"2"});
        EXPECT_EQ(r.status, 0);
        const long end = r.TimeOf("exit 0");  // whole ms, cut
        EXPECT_GE(end, 1000);
        EXPECT_LE(end, 2050);
    }
}

TEST_F(Countdown, SignsHexadecimalAndWideCounts) {
    const struct {
        const char* word;
        const char* maxTime;  // virtual seconds: how many steps have come
        const char* field;    // columns 17 to 21 then
    } cases[] = {
        {"+5", "1.5", "  4  "},    {"$1E", "1.5", " 29  "},   {"$1e", "1.5", " 29  "},
        {"70000", "1.5", "4463 "}, {"-1", "1.5", "65534"},    {"1500", "1.5", "1499 "},
        // A narrower number leaves no digit of the wider one behind.
        {"1001", "2.5", "999  "},  {"10001", "2.5", "9999 "}, {"1001", "1.5", "1000 "},
    };
    for (const auto& c : cases) {
        const RunResult r = Run("countdown", With(onTheSecond, {"--max-time", c.maxTime, c.word}));
        EXPECT_EQ(r.status, 124) << c.word;  // still waiting
        ASSERT_EQ(r.rows.size(), 25u) << c.word;
        EXPECT_EQ(r.rows[2], TextLine(c.field)) << c.word << " after " << c.maxTime;
    }
}

TEST_F(Countdown, OneSecondWritesZeroAndEnds) {
    const RunResult r = Run("countdown", With(onTheSecond, {"1"}));
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.rows.size(), 25u);
    EXPECT_EQ(r.rows[2], TextLine("  0  "));
    EXPECT_LE(r.TimeOf("exit 0"), 1050);
}

TEST_F(Countdown, BoxDrawnAtTheBottomScrollsAndTheCountStillLandsInIt) {
    const RunResult r = Run("countdown", With(onTheSecond, {"--cursor", "25,1", "2"}), "wait 1500\ntextdump d1\n");
    EXPECT_EQ(r.status, 0);
    // While counting: the box on rows 21 to 23, two black rows below it.
    const RunResult mid = Dump("d1");
    ASSERT_EQ(mid.rows.size(), 25u);
    EXPECT_EQ(mid.rows[20], top);
    EXPECT_EQ(mid.rows[21], TextLine("  1  "));
    EXPECT_EQ(mid.rows[22], bottom);
    // At the end three more line ends from row 25 scrolled it up by three.
    ASSERT_EQ(r.rows.size(), 25u);
    EXPECT_EQ(r.rows[17], top);
    EXPECT_EQ(r.rows[18], TextLine("  0  "));
    EXPECT_EQ(r.rows[19], bottom);
    for (int row = 18; row <= 20; ++row) {
        // Column 80 of a row brought in by a line end in white on red is red.
        EXPECT_EQ(r.attrs[row - 1], Times(80, "4F")) << row;
    }
    EXPECT_EQ(r.attrs[16], Times(80, "07"));
    for (int row = 21; row <= 25; ++row) {
        EXPECT_EQ(r.rows[row - 1], blankRow) << row;
        EXPECT_EQ(r.attrs[row - 1], Times(80, "07")) << row;
    }
}

TEST_F(Countdown, KeysDuringTheWaitDoNotEndIt) {
    const RunResult r = Run("countdown", With(onTheSecond, {"2"}), "wait 200\nkey Esc\nkey Enter\ntype q\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_GT(r.TimeOf("exit 0"), 1000);
}

TEST_F(Countdown, UserBreakIsNoticedAtTheNextCountAndEndsWith255) {
    const RunResult r = Run("countdown", With(onTheSecond, {"5"}), "wait 1500\nkey Ctrl+Break\n");
    EXPECT_EQ(r.status, 255);
    ASSERT_EQ(r.rows.size(), 25u);
    // The count of 1000 ms stands; the break came before the one of 2000 ms,
    // and "^C" follows the cursor where that count would have gone.
    EXPECT_EQ(r.rows[2], TextLine("  4^C"));
    const long end = r.TimeOf("exit 255");
    EXPECT_GT(end, 1500);
    EXPECT_LE(end, 2050);
}

TEST_F(Countdown, HalfAnHourOfVirtualTimeRunsToItsEnd) {
    const RunResult r = Run("countdown", With(onTheSecond, {"--max-time", "1900", "$708"}),
                            "wait 1000500\ntextdump d1\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Dump("d1").rows.at(2), TextLine("800  "));
    ASSERT_EQ(r.rows.size(), 25u);
    EXPECT_EQ(r.rows[2], TextLine("  0  "));
    const long end = r.TimeOf("exit 0");
    EXPECT_GT(end, 1799000);
    EXPECT_LE(end, 1800100);
}

}  // namespace
