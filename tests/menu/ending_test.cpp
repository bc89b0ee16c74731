// The ways out: the closing animation and its exit codes, and what is left
// on disk after each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "scenario.h"

using namespace menutest;

namespace {

// Widths of the black bands at the four edges, measured through the middle
// of the screen.
struct Bands {
    int left = 0, right = 0, top = 0, bottom = 0;
};

Bands Measure(const Picture& p) {
    Bands b;
    while (b.left < 640 && p.At(b.left, 240) == kBlack) ++b.left;
    while (b.right < 640 && p.At(639 - b.right, 240) == kBlack) ++b.right;
    while (b.top < 480 && p.At(320, b.top) == kBlack) ++b.top;
    while (b.bottom < 480 && p.At(320, 479 - b.bottom) == kBlack) ++b.bottom;
    return b;
}

bool AllBlack(const Picture& p) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!(p.At(x, y) == kBlack)) return false;
    return true;
}

// Virtual time in ms of the first log event after position from.
long EventTime(const std::string& log, const std::string& event, size_t from = 0) {
    size_t at = log.find(" " + event + "\n", from);
    if (at == std::string::npos) return -1;
    size_t start = log.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    return std::stol(log.substr(start, at - start));
}

// The frame closes in from all four edges at one pixel per step and side,
// the screen is black before text mode returns, and the step count, taken
// from the pace of the frame and the moment text mode is set, is 322.
TEST(MenuEnding, ClosingAnimation) {
    MenuSetup s;
    s.maxTime = 20;
    std::ostringstream script;
    script << AtMainLoop() << "key Esc\n" << Settle() << "key J\n";
    const int shots = 400;
    for (int i = 0; i < shots; ++i) script << "wait 10\nscreenshot f" << i << ".png\n";
    RunResult r = s.Run(script.str());
    ASSERT_EQ(r.status, 0);
    const long graphics = EventTime(r.log, "video-mode 12");
    const long text = EventTime(r.log, "video-mode 3", r.log.find(" video-mode 12\n"));
    ASSERT_GT(text, graphics);

    const long keyTime = 1500 + 600;  // script time of the J
    struct Sample {
        long time;
        int steps;
    };
    std::vector<Sample> partial;
    bool sawAllBlack = false;
    for (int i = 0; i < shots; ++i) {
        const long t = keyTime + 10L * (i + 1);
        if (t >= text) break;
        Picture p = s.Shot("f" + std::to_string(i) + ".png");
        if (p.width != 640) continue;
        Bands b = Measure(p);
        if (b.left == 0) continue;  // not started yet
        if (AllBlack(p)) {
            sawAllBlack = true;
            continue;
        }
        // A shot may fall inside a step (its lines are drawn top row, bottom
        // row, left column, right column), so the bands may differ by a pixel
        // or two; the point is that all four move together.
        EXPECT_LE(std::abs(b.left - b.top), 2) << i;
        EXPECT_LE(std::abs(b.right - b.top), 2) << i;
        if (b.top < 240) EXPECT_LE(std::abs(b.bottom - b.top), 2) << i;
        partial.push_back({t, b.left});
    }
    EXPECT_TRUE(sawAllBlack);
    ASSERT_GE(partial.size(), 2u);
    const Sample first = partial.front(), last = partial.back();
    ASSERT_GT(last.steps, first.steps);
    const double perStep = double(last.time - first.time) / (last.steps - first.steps);
    const double steps = last.steps + (text - last.time) / perStep;
    EXPECT_NEAR(steps, 322, 1.0) << "per step " << perStep << " ms";
}

struct EndCase {
    const char* name;
    const char* keys;
    int status;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

const EndCase kEnds[] = {
    {"Quit", "Esc J", 0},
    {"WarmStart", "W J", 1},
    {"ColdStart", "K Enter", 2},
};

class MenuEndCode : public ::testing::TestWithParam<EndCase> {};

// Every normal end leaves text mode 3 set, no editor batch file, and the
// text screen cleared.
TEST_P(MenuEndCode, EndsInTextModeWithoutBatchFile) {
    MenuSetup s;
    s.Write("MENU/M_EDIT.BAT", "OLD\r\n");
    std::string script = AtMainLoop();
    std::istringstream keys(GetParam().keys);
    for (std::string k; keys >> k;) script += "key " + k + "\n" + Settle();
    RunResult r = s.Run(script + "wait 3000\n");
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_FALSE(s.Exists("MENU/M_EDIT.BAT"));
    EXPECT_NE(r.log.find(" video-mode 3\n", r.log.find(" video-mode 12\n")), std::string::npos);
    for (const auto& row : r.TextRows()) EXPECT_EQ(row, "");
    EXPECT_EQ(s.Read("AUTOEXEC.BAT"), "REM OLD\r\n");
}

INSTANTIATE_TEST_SUITE_P(Codes, MenuEndCode, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
