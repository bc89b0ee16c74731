// What MIRSANT.COM works out for itself on a real x87 and a real DOS: the
// insect's drift with the 387 and in whole numbers.
#include "dosbox_harness.h"

namespace {

using dosbox::TempDir;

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
