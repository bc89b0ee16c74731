// The restart helpers in DOSBox with a stand-in write-back cache resident
// (CACHESIM.COM, tests/dosbox/com): DOS's buffers and the cache are written
// back before the machine restarts. DOSBox answers the jump into the BIOS by
// quitting ("Reboot requested"), so RUN.BAT never records a code then.
#include "dosbox_harness.h"

namespace {

using dosbox::TempDir;

struct FlushCase {
    const char* name;
    std::vector<std::string> commands;
    std::string cacheLog;  // CACHE.TXT afterwards, "" when there is none
    bool restarts;
};

void PrintTo(const FlushCase& c, std::ostream* os) { *os << c.name; }

class DosboxFlush : public ::testing::TestWithParam<FlushCase> {};

TEST_P(DosboxFlush, WritesBackBeforeTheRestart) {
    const FlushCase& c = GetParam();
    std::string missing = dosbox::Missing({dosbox::ProgramCom("WARMBOOT"), dosbox::ProgramCom("COLDBOOT"),
                                           dosbox::ProgramCom("POWEROFF"), dosbox::TestCom("CACHESIM"),
                                           dosbox::TestCom("PUTKEYS")},
                                          false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir drive;
    for (const char* com : {"WARMBOOT", "COLDBOOT", "POWEROFF"}) drive.CopyIn(dosbox::ProgramCom(com), std::string(com) + ".COM");
    for (const char* com : {"CACHESIM", "PUTKEYS"}) drive.CopyIn(dosbox::TestCom(com), std::string(com) + ".COM");
    std::string log;
    const int code = dosbox::RunHeadless(drive, c.commands, 60, &log);
    EXPECT_EQ(drive.Read("CACHE.TXT"), c.cacheLog);
    EXPECT_EQ(drive.Exists("CACHE.TXT"), !c.cacheLog.empty());
    if (c.restarts) {
        EXPECT_EQ(code, -1) << "the batch file went on";
        EXPECT_NE(log.find("Reboot requested"), std::string::npos) << log;
    } else {
        EXPECT_EQ(code, 0);
        EXPECT_EQ(log.find("Reboot requested"), std::string::npos) << log;
    }
}

// D: DOS's disk reset, C: the cache's installation check, W: its commit, X:
// a cache call without CX=EBABh, which ends the helper before its restart.
INSTANTIATE_TEST_SUITE_P(
    Dosbox, DosboxFlush,
    ::testing::Values(FlushCase{"WarmbootCommitsTheCache", {"CACHESIM", "WARMBOOT"}, "DCW", true},
                      FlushCase{"WarmbootColdCommitsTheCache", {"CACHESIM", "WARMBOOT /K"}, "DCW", true},
                      FlushCase{"ColdbootCommitsTheCacheOnJ", {"CACHESIM", "PUTKEYS j", "COLDBOOT"}, "DCW", true},
                      FlushCase{"ColdbootRefusedFlushesNothing", {"CACHESIM", "PUTKEYS n", "COLDBOOT"}, "", false},
                      FlushCase{"PoweroffCommitsTheCache", {"CACHESIM", "POWEROFF"}, "DCW", false},
                      // A multiplex handler that does not answer BABEh is no
                      // cache: no commit is sent to it.
                      FlushCase{"NoAnswerNoCommit", {"CACHESIM /N", "WARMBOOT"}, "DC", true},
                      FlushCase{"WarmbootWithoutACache", {"WARMBOOT"}, "", true}),
    [](const ::testing::TestParamInfo<FlushCase>& i) { return std::string(i.param.name); });

}  // namespace
