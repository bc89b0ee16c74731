// A power loss at every file call of INSTALL, a first install and an update,
// then INSTALL again without one: the second run always ends with the disk a
// clean run leaves (slots and .ORG pair equal to the user's start files byte
// for byte, every list, setting and program whole, no temporary), and the
// cut itself never leaves a half-written file under a name of its own or
// touches the start files. An update keeps every edit the user made.
//
// Three sweeps cover every call: those on the floppy's root (A:\*), on the
// target's root (C:\*: the start files read, the directory made) and in the
// directory INSTALL fills (C:\MIRSANT\*).
#include "install_sweep.h"

using namespace rel;

namespace {

class InstallPowerLoss : public InstallSweep {};

TEST_P(InstallPowerLoss, AfterACutAtEveryCallTheNextInstallFinishesTheJob) {
    int cuts = 0;
    for (const char* sweep : kSweeps) {
        if (GetParam().kind == OwnFolder && std::string(sweep) == "*:A:\\*") continue;  // no floppy
        RestoreTree(drive, before);
        const support::HostResult dry = Install({"--power-off", std::string(sweep) + ":1000000"});
        ASSERT_EQ(dry.status, 0) << sweep;
        const int calls = CountCalls(dry.log);
        // An update reads nothing in the target's root: its sweep there is
        // empty. A first install makes the directory there and reads the
        // start files that are there.
        const Kind kind = GetParam().kind;
        if (std::string(sweep) != "*:C:\\*") ASSERT_GT(calls, 5) << sweep;
        else if (kind == First || kind == TightFirst || kind == OwnFolder) ASSERT_GE(calls, 1) << sweep;
        RestoreTree(drive, before);
        for (int k : CutPoints(calls)) {
            const std::string what = std::string(sweep) + " cut before call " + std::to_string(k) + " of " +
                                     std::to_string(calls);
            RestoreTree(drive, before);
            const support::HostResult cut = Install({"--power-off", std::string(sweep) + ":" + std::to_string(k)});
            ASSERT_EQ(cut.status, 253) << what;
            const Tree left = Snapshot(drive);
            ExpectNothingHalfWritten(left, what);
            const bool listThere = left.count("MIRSANT/MIRSANT.DAT") > 0;
            const support::HostResult again = Install({});
            ASSERT_EQ(again.status, 0) << what;
            const std::string screen = again.Screen();
            const char* said = listThere ? " erneuert." : " eingerichtet.";
            EXPECT_NE(screen.find(std::string("Mirsant ist in C:\\MIRSANT") + said), std::string::npos)
                << what << "\n" << screen;
            if (!ExpectSameTree(clean, Snapshot(drive))) ADD_FAILURE() << what << ": the second INSTALL left this";
            ++cuts;
        }
    }
    std::printf("%s: %d cut points%s\n", ::testing::UnitTest::GetInstance()->current_test_info()->name(), cuts,
                SampleNote());
}

INSTANTIATE_TEST_SUITE_P(StartFiles, InstallPowerLoss, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
