// What MIRSANT.COM works out for itself on a real DOS and a real x87: the
// integrity of its own image at start, the insect's drift with the 387 and
// in whole numbers.
#include "dosbox_harness.h"

namespace {

using dosbox::TempDir;

const std::string menuPath = "C:\\MIRSANT\\MIRSANT.COM";

// A byte of MIRSANT.COM changed where it cannot stop the program before
// its check: a text of the information dialog, or the last byte of the
// initialised data, which the linker script puts right before the seal (the
// program changes its data before it checks itself: this shows the check
// sees them as they were loaded). The host build, given the same file as
// its program file, checks the same bytes.
struct Damage {
    const char* where;
    bool inData;
};

// Without the list, so that a check that let the damage pass would end in
// another report.
TEST(MenuOnDos, DamagedProgramFileEndsInTheHostsReport) {
    std::string missing = dosbox::Missing({dosbox::ProgramCom("MIRSANT"), dosbox::TestCom("SCRDUMP"),
                                           dosbox::HostProgram("mirsant")},
                                          false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    for (Damage d : {Damage{"a text", false}, Damage{"the initialised data", true}}) {
        SCOPED_TRACE(d.where);
        TempDir dos, host;
        std::filesystem::create_directory(dos.File("MIRSANT"));
        std::filesystem::create_directory(host.File("MIRSANT"));
        std::string com = support::ReadFile(dosbox::ProgramCom("MIRSANT"));
        const size_t at = d.inData ? com.size() - 5 : com.find("Tschibo ET-0815");
        ASSERT_LT(at, com.size());
        com[at] = char(com[at] ^ 0x20);
        dos.Write("MIRSANT/MIRSANT.COM", com);
        host.Write("MIRSANT/MIRSANT.COM", com);
        int hostStatus = -1;
        const std::vector<std::string> hostScreen =
            dosbox::HostScreen("mirsant", {"--program", menuPath}, "", &hostStatus, &host);
        ASSERT_EQ(hostScreen.size(), 51u);
        EXPECT_EQ(support::TrimRight(hostScreen[3]), "Die Programmdatei " + menuPath + " ist beschädigt.");

        dos.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
        // The second run's code is the one recorded.
        EXPECT_EQ(dosbox::RunHeadless(dos, {"CLS", menuPath, "SCRDUMP", menuPath}), hostStatus);
        const std::vector<std::string> dosScreen = dosbox::DosScreen(dos);
        ASSERT_EQ(dosScreen.size(), 51u);
        for (size_t i = 0; i < dosScreen.size(); ++i) EXPECT_EQ(dosScreen[i], hostScreen[i]) << "dump line " << i + 1;
    }
}

// DRIFTCHK.COM writes the directions of both paths, three rounds each.
TEST(MenuOnDos, WholeNumberDriftIsThe387sStepByStep) {
    std::string missing = dosbox::Missing({dosbox::TestCom("DRIFTCHK")}, false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir drive;
    drive.CopyIn(dosbox::TestCom("DRIFTCHK"), "DRIFTCHK.COM");
    ASSERT_EQ(dosbox::RunHeadless(drive, {"DRIFTCHK"}), 0) << "1: no 387 found";
    const std::vector<std::string> lines = support::Lines(drive.Read("DRIFT.TXT"));
    ASSERT_EQ(lines.size(), 2u);
    const std::string& fpu = lines[0];
    ASSERT_EQ(fpu.size(), 3u * 819);
    // Right and down first, then right and up.
    EXPECT_EQ(fpu.substr(0, 3), "322");
    ASSERT_EQ(lines[1].size(), fpu.size());
    for (size_t i = 0; i < fpu.size(); ++i) ASSERT_EQ(lines[1][i], fpu[i]) << "step " << i + 1;
}

}  // namespace
