// Long runs: consecutive sessions on one drive copy each switch and quit, and
// every copy is right; memory does not grow from session to session; many
// copies in one session use no more DOS handles than one; a 10 MB start file
// is copied in the memory of a small one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "faults.h"
#include "harness.h"

using namespace rel;

namespace {

const long kMarginKb = 2048;

std::string Extension(int slot) {
    char s[4];
    std::snprintf(s, sizeof s, "%03d", slot);
    return s;
}

// Switches to slot, then quits through the confirmed quit command (exit 0).
std::string SwitchAndQuit(int slot) {
    return SwitchTo(char('0' + slot % 10)) + "key Esc\n" + Settle() + "key J\nwait 2000\n";
}

TEST(LongRun, FiftySessionsCopyRightInConstantMemory) {
    Session s;
    Tree expected = s.State();
    std::vector<long> rss;
    for (int i = 0; i < 50; ++i) {
        const int slot = i % 10 + 1;
        SCOPED_TRACE("session " + std::to_string(i + 1) + ", slot " + std::to_string(slot));
        const Outcome o = s.Run(SwitchAndQuit(slot));
        ASSERT_FALSE(o.signalled);
        ASSERT_EQ(o.status, 0);
        expected["C/AUTOEXEC.BAT"] = ReadFile(s.program / ("AUTOEXEC." + Extension(slot)));
        expected["C/CONFIG.SYS"] = ReadFile(s.program / ("CONFIG." + Extension(slot)));
        ASSERT_TRUE(ExpectSameTree(expected, s.State()));
        rss.push_back(o.peakRssKb);
    }
    const long first = *std::max_element(rss.begin(), rss.begin() + 10);
    const long last = *std::max_element(rss.end() - 10, rss.end());
    std::printf("long run: 50 sessions, peak RSS %ld KB in the first ten, %ld KB in the last ten\n", first, last);
    EXPECT_LE(last, first + kMarginKb);
}

// A handle left open by each copy would run out of DOS's twenty long before
// the last copy (the stop with error 4).
TEST(LongRun, FortyCopiesInOneSession) {
    Session s;
    std::string script = AtMainLoop();
    for (int i = 0; i < 40; ++i) {
        const int slot = (i * 3) % 10 + 1;
        script += "key " + std::string(1, char('0' + slot % 10)) + "\n" + Settle() + "key Enter\n" + Settle() +
                  "key J\nwait 2000\nkey Enter\n" + Settle() + "wait 600\n";
    }
    s.maxTime = 400;
    const Outcome o = s.Run(script + "key Esc\n" + Settle() + "key J\nwait 2000\n");
    ASSERT_FALSE(o.signalled);
    EXPECT_EQ(o.status, 0);
    const int lastSlot = (39 * 3) % 10 + 1;
    EXPECT_EQ(ReadFile(s.root / "AUTOEXEC.BAT"), ReadFile(s.program / ("AUTOEXEC." + Extension(lastSlot))));
    EXPECT_EQ(ReadFile(s.root / "CONFIG.SYS"), ReadFile(s.program / ("CONFIG." + Extension(lastSlot))));
}

TEST(LongRun, TenMegabyteStartFileInConstantMemory) {
    long small = 0, big = 0;
    {
        Session s;
        const Outcome o = s.Run(SwitchAndQuit(4));
        ASSERT_EQ(o.status, 0);
        small = o.peakRssKb;
    }
    {
        Session s;
        {
            // Not held while the menu runs: without /usr/bin/time the figure
            // would count this process's pages too.
            std::string source;
            for (int n = 0; source.size() < (10u << 20); ++n)
                source += "ECHO Zeile " + std::to_string(n) + std::string(n % 300, 'x') + (n % 7 ? "\r\n" : "\r");
            WriteFile(s.program / "AUTOEXEC.004", source);
        }
        const Outcome o = s.Run(SwitchAndQuit(4));
        ASSERT_EQ(o.status, 0);
        big = o.peakRssKb;
        EXPECT_EQ(ReadFile(s.root / "AUTOEXEC.BAT"), ReadFile(s.program / "AUTOEXEC.004"));
    }
    std::printf("10 MB copy: peak RSS %ld KB, small copy %ld KB\n", big, small);
    EXPECT_LE(big, small + kMarginKb);
}

}  // namespace
