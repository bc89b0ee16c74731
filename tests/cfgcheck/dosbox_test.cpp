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

// The screen of CFGCHECK C: in DOSBox, compared dump line by dump line with
// the host's for the same drive, whose exit status must be status. The
// host's dump comes back; empty when either was not a whole dump.
std::vector<std::string> ScreenOnBoth(const TempDir& drive, int status) {
    drive.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    EXPECT_EQ(dosbox::RunHeadless(drive, {"CLS", "CFGCHECK C:", "SCRDUMP"}), 0);
    const std::vector<std::string> dos = dosbox::DosScreen(drive);
    int hostStatus = -1;
    const std::vector<std::string> host = dosbox::HostScreen("cfgcheck", {"C:"}, "", &hostStatus, &drive);
    EXPECT_EQ(hostStatus, status);
    EXPECT_EQ(dos.size(), 51u);
    EXPECT_EQ(host.size(), 51u);
    if (dos.size() != 51u || host.size() != 51u) return {};
    for (size_t i = 0; i < dos.size(); ++i) EXPECT_EQ(dos[i], host[i]) << "dump line " << i + 1;
    return host;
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
    const std::vector<std::string> host = ScreenOnBoth(drive, 1);
    ASSERT_EQ(host.size(), 51u);
    EXPECT_EQ(support::TrimRight(host[2]), "  CONFIG.SYS Zeile 3: E:\\CD.SYS nicht geprüft: Laufwerk E: gibt es jetzt nicht.");
}

// The 32-bit line number and a finding longer than a Text in the 16-bit
// code: a program of 250 characters at line 65,538. (The count past 65,535
// is the host's test: 65,536 findings scroll the screen for about a minute
// here.)
TEST(DosboxCfgcheck, NumbersLinesPast65535AndWrapsLongLinesAsTheHostDoes) {
    std::string why;
    if (Skip(why)) GTEST_SKIP() << "missing:" << why;
    TempDir drive;
    drive.CopyIn(dosbox::ProgramCom("CFGCHECK"), "CFGCHECK.COM");
    drive.Write("CONFIG.SYS", "DEVICE=\\GONE.SYS\r\n");
    drive.Write("AUTOEXEC.BAT", std::string(65537, '\n') + "C:\\" + std::string(238, 'A') + "\\GONE.EXE\n");
    const std::vector<std::string> host = ScreenOnBoth(drive, 1);
    ASSERT_EQ(host.size(), 51u);
    EXPECT_EQ(host[2].substr(0, 32), "  AUTOEXEC.BAT Zeile 65538: C:\\A");
    // 28 + 250 + 7 characters: the fourth row ends the line.
    EXPECT_EQ(support::TrimRight(host[5]), std::string(29, 'A') + "\\GONE.EXE fehlt.");
    EXPECT_EQ(support::TrimRight(host[6]), " Es fehlen 2 Dateien.");
}

}  // namespace
