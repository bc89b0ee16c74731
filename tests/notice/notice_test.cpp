// Scenarios of the notice program on the headless host machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/host_run.h"
#include "tests/support/picture.h"

namespace {

// The contact the program announces, as the box must show it.
const std::string kName = "Waltraud Pfefferkorn", kStreet = "Am Zwiebelturm 7",
                  kTown = "99999 Nirgendwo", kPhone1 = "0000/11111", kPhone2 = "0000/22222";

// Characters of the joined ticker text: heading with 24 blanks, contact line
// and telephone line with 23 blanks each, fields 3 blanks apart.
size_t TickerLength() {
    return 39 + 24 + kName.size() + 3 + kStreet.size() + 3 + kTown.size() + 23 +
           std::string("Telefon: ").size() + kPhone1.size() + 3 + 4 + 3 + kPhone2.size() + 23;
}

const double kFrameMs = 1000.0 / 70;  // one ticker step per retrace of the 70 Hz mode

using Shot = support::Picture;

// Default mode 13h DAC entries the ticker uses: 1 blue, 3 cyan, 9 light blue.
const uint32_t kBlue = 0x0000AA, kCyan = 0x00AAAA, kLightBlue = 0x5555FF;
const uint32_t kRowColour[16] = {kBlue, kLightBlue, kBlue, kLightBlue, kLightBlue, kCyan,
                                 kLightBlue, kCyan, kCyan, kLightBlue, kCyan, kLightBlue,
                                 kLightBlue, kBlue, kLightBlue, kBlue};

struct NoticeRun {
    int status = -1;
    std::vector<std::string> rows, attrs;  // text dump at exit
    std::vector<long> videoModeTimes;      // ms of each video-mode event
};

class NoticeTest : public ::testing::Test {
protected:
    support::TempDir scratch{"notice_test"};
    std::string dir = scratch.path;

    // script: the commands; "@" stands for the run's own directory.
    NoticeRun Start(std::string script, double maxTime = 120) {
        for (size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, dir + "/");
        support::HostRun host("notice", dir, script);
        host.maxTime = maxTime;
        host.captureOutput = true;
        host.args = {"--drive", "C=" + dir};
        const support::HostResult done = support::RunHeadless(host);
        NoticeRun run;
        if (!done.signalled) run.status = done.status;
        run.rows = done.Rows();
        run.attrs = done.Attrs();
        for (const support::LogEntry& e : done.Events())
            if (e.event.rfind("video-mode ", 0) == 0) run.videoModeTimes.push_back(e.ms);
        return run;
    }

    Shot Screenshot(const std::string& name) {
        Shot shot;
        EXPECT_TRUE(shot.Load(dir + "/" + name)) << name;
        EXPECT_EQ(shot.width, 320);
        EXPECT_EQ(shot.height, 200);
        return shot;
    }
};

// The smallest even shift s for which b's ticker band is a's moved left by
// s pixels (left of x = 300, away from the column being drawn); -1 if none.
int ShiftBetween(const Shot& a, const Shot& b, int maxShift) {
    for (int s = 0; s <= maxShift; s += 2) {
        bool same = true;
        for (int y = 92; y <= 108 && same; y++)
            for (int x = 0; x + s < 300 && same; x++) same = b.Pixel(x, y) == a.Pixel(x + s, y);
        if (same) return s;
    }
    return -1;
}

int LitPixels(const Shot& shot, int x1, int x2) {
    int lit = 0;
    for (int y = 0; y < shot.height; y++)
        for (int x = x1; x <= x2; x++) lit += shot.Pixel(x, y) != 0;
    return lit;
}

TEST_F(NoticeTest, TickerEntersFromTheRightAndMoves140PixelsASecond) {
    const NoticeRun run = Start("wait 1000\nscreenshot @a.png\nwait 500\nscreenshot @b.png\nwait 100\nkey Space\n");
    ASSERT_EQ(run.status, 0);
    const Shot a = Screenshot("a.png"), b = Screenshot("b.png");
    ASSERT_FALSE(HasFailure());
    // After one second 140 pixels have come in; everything left of them is black.
    EXPECT_EQ(LitPixels(a, 0, 320 - 140 - 6), 0);
    EXPECT_GT(LitPixels(a, 320 - 140 + 6, 319), 0);
    // Half a second later: 35 more steps of two pixels.
    const int shift = ShiftBetween(a, b, 100);
    EXPECT_GE(shift, 68);
    EXPECT_LE(shift, 72);
}

TEST_F(NoticeTest, TickerLineIsThePatternDoubledInTheRowColours) {
    // At 13.7 s "99999 Nirgendwo" is on the screen: the g reaches the last pattern row.
    const NoticeRun run = Start("wait 13700\nscreenshot @t.png\nkey Space\n");
    ASSERT_EQ(run.status, 0);
    const Shot t = Screenshot("t.png");
    ASSERT_FALSE(HasFailure());
    int lit = 0;
    for (int y = 0; y < 200; y++) {
        for (int x = 0; x < 318; x++) {
            const uint32_t c = t.Pixel(x, y);
            if (y < 92 || y > 108) {
                ASSERT_EQ(c, 0u) << "outside the ticker line at " << x << "," << y;
                continue;
            }
            lit += c != 0;
            // Every pattern bit is two pixels wide ...
            ASSERT_EQ(c, t.Pixel(x ^ 1, y)) << x << "," << y;
            // ... in the colour of its cell row: row 92 repeats cell 0, row 93 + r is cell r.
            const int cell = y == 92 ? 0 : y - 93;
            if (c) {
                ASSERT_EQ(c, kRowColour[cell]) << x << "," << y;
            }
            // Pattern row k covers cells 2k and 2k+1 (and row 92 for k = 0).
            const int partner = y == 92 ? 93 : 93 + (cell ^ 1);
            ASSERT_EQ(c != 0, t.Pixel(x, partner) != 0) << x << "," << y;
        }
    }
    EXPECT_GT(lit, 200);
}

TEST_F(NoticeTest, TickerTextRepeatsAfterItsLastCharacter) {
    // One round: every character is eight steps of one retrace each.
    const long roundMs = long(TickerLength() * 8 * kFrameMs + 0.5);
    // At 13.7 s the screen is full of the contact line of the first round.
    const NoticeRun run = Start("wait 13700\nscreenshot @a.png\nwait " + std::to_string(roundMs) +
                          "\nscreenshot @b.png\nkey Space\n");
    ASSERT_EQ(run.status, 0);
    const Shot a = Screenshot("a.png"), b = Screenshot("b.png");
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(LitPixels(a, 0, 300), 500);
    EXPECT_NE(ShiftBetween(a, b, 2), -1);
}

// A key ends the ticker once the current character's eight steps are done.
TEST_F(NoticeTest, KeyEndsTickerAfterTheCurrentCharacter) {
    struct Case {
        const char* script;
        long keyMs;
    } cases[] = {
        {"key Space\n", 0},             // waiting at start: exactly one character
        {"wait 2000\nkey a\n", 2000},   // during the run
        {"wait 2000\nkey F1\n", 2000},  // an extended key (two codes)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const NoticeRun run = Start(c.script);
        ASSERT_EQ(run.status, 0);
        ASSERT_GE(run.videoModeTimes.size(), 2u);
        const long enter = run.videoModeTimes.front(), leave = run.videoModeTimes.back();
        const long from = std::max(enter, c.keyMs);
        EXPECT_GE(leave - from, c.keyMs ? 0 : long(7 * kFrameMs) - 1);
        EXPECT_LE(leave - from, long(8 * kFrameMs) + 2);
        // The program went on to the box and ended by itself.
        ASSERT_EQ(run.rows.size(), 25u);
        EXPECT_NE(run.rows[6].find("╔"), std::string::npos);
    }
}

// Characters (not bytes) of a UTF-8 text.
size_t Width(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string Padded(const std::string& left, size_t width) {
    std::string s = left;
    while (Width(s) < width) s += ' ';
    return s;
}

TEST_F(NoticeTest, FramedNoticeInWhiteOnBlueOnRowsSevenToThirteen) {
    const NoticeRun run = Start("wait 500\nkey Enter\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rows.size(), 25u);
    ASSERT_EQ(run.attrs.size(), 25u);
    std::string rule;
    for (int i = 0; i < 72; i++) rule += "═";
    // Columns from 1: frame 4 and 77, texts 7, contact 22, label 49, numbers 55.
    auto line = [](const std::string& at7, const std::string& at22, const std::string& at49,
                   const std::string& at55) {
        std::string s = Padded("   ║  " + at7, 21) + at22;
        if (!at49.empty()) s = Padded(s, 48) + at49 + "  " + at55;
        return Padded(s, 76) + "║   ";
    };
    const std::string expected[7] = {
        "   ╔" + rule + "╗   ",
        line("Beachten Sie bitte die neue Anschrift bei Anfragen, Infos oder", "", "", ""),
        line("Bestellungen:", "", "", ""),
        line("", kName, "", ""),
        line("", kStreet, "Tel.", kPhone1),
        line("", kTown, "oder", kPhone2),
        "   ╚" + rule + "╝   ",
    };
    for (int r = 0; r < 25; r++) {
        SCOPED_TRACE("row " + std::to_string(r + 1));
        if (r >= 6 && r <= 12) {
            EXPECT_EQ(run.rows[r], expected[r - 6]);
            for (int col = 0; col < 80; col++) EXPECT_EQ(run.attrs[r].substr(col * 2, 2), "1F") << col + 1;
        } else {
            EXPECT_EQ(run.rows[r], std::string(80, ' '));
            for (int col = 0; col < 80; col++) EXPECT_EQ(run.attrs[r].substr(col * 2, 2), "0F") << col + 1;
        }
    }
}

// The COM file of the dos build must stay within 4 KB.
TEST(NoticeCom, AtMostFourKilobytes) {
    const std::string path = MIRSANT_DOS_BIN "/NOTICE.COM";
    std::ifstream com(path, std::ios::binary | std::ios::ate);
    if (!com) GTEST_SKIP() << path << " not built";
    EXPECT_LE(long(com.tellg()), 4096L);
}

}  // namespace
