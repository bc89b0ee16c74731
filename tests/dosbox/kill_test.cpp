// MIRSANT.COM copying a 10 MB AUTOEXEC.004 in DOSBox, and DOSBox killed by
// its process id at a moment of the copy or of the renames after it; the
// next start of the menu (start, quit) must leave one whole pair, the old or
// the new, and nothing of the switch.
#include "menu_screens.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <iostream>

namespace {

using dosbox::TempDir;

const std::string menuPath = "C:\\MIRSANT\\MIRSANT.COM";
const size_t bigSize = 10u * 1024 * 1024;

using dosbox::MainScreenShown;

long long HostSize(const TempDir& d, const char* name) {
    struct stat st;
    return stat(d.File(name).c_str(), &st) == 0 ? st.st_size : -1;
}

// When to kill: the first temporary this far written (a fraction of the big
// file, polled), or a step of the switch on the drive's directory, seen the
// moment it happens through inotify, since the steps after the long copy
// take milliseconds.
struct Moment {
    const char* name;
    double written;       // MIRSANT1.TMP at least this part of the big file
    uint32_t event;       // else: this inotify event
    const char* entry;    // on this name
};
void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

const Moment kMoments[] = {
    {"FirstTemporaryCreated", 0.0, IN_CREATE, "MIRSANT1.TMP"},
    {"FirstTemporaryAtTenPercent", 0.1, 0, nullptr},
    {"FirstTemporaryAtThirtyPercent", 0.3, 0, nullptr},
    {"FirstTemporaryAtHalf", 0.5, 0, nullptr},
    {"FirstTemporaryAtEightyPercent", 0.8, 0, nullptr},
    {"SecondTemporaryCreated", 0.0, IN_CREATE, "MIRSANT2.TMP"},
    {"OldAutoexecAside", 0.0, IN_MOVED_TO, "MIRSANT1.OLD"},
    {"OldConfigAside", 0.0, IN_MOVED_TO, "MIRSANT2.OLD"},
    {"NewAutoexecInPlace", 0.0, IN_MOVED_TO, "AUTOEXEC.BAT"},
    {"NewConfigInPlace", 0.0, IN_MOVED_TO, "CONFIG.SYS"},
};

// Whether the moment has come: a matching event in what inotify has queued,
// or the temporary grown far enough.
bool Reached(int watch, const TempDir& d, const Moment& m) {
    if (!m.entry) {
        const long long size = HostSize(d, "MIRSANT1.TMP");
        return size >= (long long)(m.written * double(bigSize));
    }
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(watch, buffer, sizeof buffer);
        if (got <= 0) return false;
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((e->mask & m.event) && e->len > 0 && std::string(e->name) == m.entry) return true;
            at += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
}

class DosboxKill : public ::testing::TestWithParam<Moment> {};

TEST_P(DosboxKill, NextStartLeavesOneWholePair) {
    const std::string missing =
        dosbox::Missing({dosbox::ProgramCom("MIRSANT"), std::string(MIRSANT_DEMO_DIR_PATH) + "/MIRSANT/MIRSANT.DAT"}, true);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    const Moment& m = GetParam();
    TempDir dos;
    dos.CopyTreeIn(MIRSANT_DEMO_DIR_PATH);
    dos.CopyIn(dosbox::ProgramCom("MIRSANT"), "MIRSANT/MIRSANT.COM");
    std::string big;
    big.reserve(bigSize + 100);
    for (int line = 0; big.size() < bigSize; ++line)
        big += "REM Zeile " + std::to_string(line) + " einer sehr langen Startdatei\r\n";
    dos.Write("MIRSANT/AUTOEXEC.004", big);
    const std::string oldAutoexec = dos.Read("AUTOEXEC.BAT"), oldConfig = dos.Read("CONFIG.SYS");
    const std::string newConfig = dos.Read("MIRSANT/CONFIG.004");  // CR LF lines: copied unchanged

    {
        dosbox::Session session(dos, {menuPath});
        ASSERT_TRUE(session.Started()) << "no DOSBox window";
        ASSERT_FALSE(session.ScreenshotWhen(MainScreenShown, 30000).empty()) << "the main screen never showed";
        ASSERT_TRUE(session.KeyAndWait("4"));
        ASSERT_TRUE(session.KeyAndWait("Return"));
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        if (m.entry) {
            ASSERT_GE(inotify_add_watch(watch, dos.path.c_str(), m.event), 0);
        }
        session.Key("j");
        bool reached = false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(200);
        while (!reached && std::chrono::steady_clock::now() < giveUp) {
            pollfd p{watch, POLLIN, 0};
            poll(&p, 1, 2);
            reached = Reached(watch, dos, m);
        }
        session.Kill();
        close(watch);
        ASSERT_TRUE(reached) << "the switch never got there";
    }
    const bool leftOver = dos.Exists("MIRSANT1.TMP") || dos.Exists("MIRSANT2.TMP") || dos.Exists("MIRSANT1.OLD") ||
                          dos.Exists("MIRSANT2.OLD");
    const long long first = HostSize(dos, "MIRSANT1.TMP");
    std::cout << m.name << ": killed with "
              << (first < 0 ? std::string("no MIRSANT1.TMP") : "MIRSANT1.TMP at " + std::to_string(first) + " bytes")
              << (dos.Exists("MIRSANT2.TMP") ? ", MIRSANT2.TMP" : "") << (dos.Exists("MIRSANT1.OLD") ? ", MIRSANT1.OLD" : "")
              << (dos.Exists("MIRSANT2.OLD") ? ", MIRSANT2.OLD" : "") << (leftOver ? "" : ", nothing left over") << "\n";

    {
        dosbox::Session session(dos, {menuPath});
        ASSERT_TRUE(session.Started()) << "no DOSBox window";
        ASSERT_FALSE(session.ScreenshotWhen(MainScreenShown, 30000).empty()) << "the main screen never showed";
        EXPECT_TRUE(session.KeyAndWait("Escape"));
        session.Key("j");
        EXPECT_EQ(session.Finish(60), 0);
    }
    const std::string autoexec = dos.Read("AUTOEXEC.BAT"), config = dos.Read("CONFIG.SYS");
    const bool old = autoexec == oldAutoexec && config == oldConfig;
    const bool fresh = autoexec.size() == big.size() && autoexec == big && config == newConfig;
    EXPECT_TRUE(old || fresh) << "AUTOEXEC.BAT " << autoexec.size() << " bytes, CONFIG.SYS " << config.size()
                              << " bytes: neither the old pair nor the new";
    for (const char* name : {"MIRSANT1.TMP", "MIRSANT2.TMP", "MIRSANT1.OLD", "MIRSANT2.OLD"})
        EXPECT_FALSE(dos.Exists(name)) << name << " left over";
    std::cout << m.name << ": the next start left the " << (fresh ? "new" : old ? "old" : "MIXED") << " pair\n";
}

INSTANTIATE_TEST_SUITE_P(TenMegabyteSwitch, DosboxKill, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
