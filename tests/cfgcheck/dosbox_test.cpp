// CFGCHECK.COM in DOSBox: the exit codes a batch file tests with IF
// ERRORLEVEL, DOS's own answers for a drive it does not know, and the screen
// the host build shows for the same start files.
#include "tests/dosbox/dosbox_harness.h"

namespace {

using dosbox::TempDir;

// A driver there, one missing in lower case, one on a drive DOS does not
// know, a shell from the root; a program without extension, one the file
// tests for itself, one missing.
void StartFiles(const TempDir& drive) {
    drive.CopyIn(dosbox::ProgramCom("CFGCHECK"), "CFGCHECK.COM");
    drive.Write("DOS/HIMEM.SYS", "x");
    drive.Write("DOS/DOSKEY.COM", "x");
    drive.Write("CONFIG.SYS",
                "DEVICE=C:\\DOS\\HIMEM.SYS\r\ndevice=c:\\dos\\gone.sys\r\nDEVICE=E:\\CD.SYS\r\nSHELL=\\GONE.COM /P\r\n");
    drive.Write("AUTOEXEC.BAT",
                "@ECHO OFF\nLH C:\\DOS\\DOSKEY\nIF EXIST C:\\SPIEL\\NUL C:\\SPIEL\\X.EXE\nC:\\SPIEL\\X.EXE\nC:\\DOS\\GONE\n");
}

bool Skip(std::string& why) {
    why = dosbox::Missing({dosbox::ProgramCom("CFGCHECK"), dosbox::TestCom("SCRDUMP"), dosbox::HostProgram("cfgcheck")},
                          false);
    return !why.empty();
}

TEST(DosboxCfgcheck, BatchFileSeesZeroOneOrTwo) {
    std::string why;
    if (Skip(why)) GTEST_SKIP() << "missing:" << why;
    TempDir drive;
    StartFiles(drive);
    EXPECT_EQ(dosbox::RunHeadless(drive, {"CFGCHECK C:"}), 1);
    EXPECT_EQ(dosbox::RunHeadless(drive, {"CFGCHECK Q:"}), 2);
    drive.Write("CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nDEVICE=E:\\CD.SYS\r\n");
    drive.Write("AUTOEXEC.BAT", "LH C:\\DOS\\DOSKEY\r\n");
    EXPECT_EQ(dosbox::RunHeadless(drive, {"CFGCHECK"}), 0);
}

TEST(DosboxCfgcheck, ShowsWhatTheHostShows) {
    std::string why;
    if (Skip(why)) GTEST_SKIP() << "missing:" << why;
    TempDir drive;
    StartFiles(drive);
    drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    ASSERT_EQ(dosbox::RunHeadless(drive, {"CLS", "CFGCHECK C:", "SCRDUMP"}), 0);
    const std::vector<std::string> dos = dosbox::DosScreen(drive);
    int status = -1;
    const std::vector<std::string> host = dosbox::HostScreen("cfgcheck", {"C:"}, "", &status, &drive);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(dos.size(), 51u);
    ASSERT_EQ(host.size(), 51u);
    EXPECT_EQ(support::TrimRight(host[2]), "  CONFIG.SYS Zeile 3: E:\\CD.SYS nicht geprüft: Laufwerk E: gibt es jetzt nicht.");
    for (size_t i = 0; i < dos.size(); ++i) EXPECT_EQ(dos[i], host[i]) << "dump line " << i + 1;
}

}  // namespace
