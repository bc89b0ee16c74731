// What FreeDOS on QEMU shows against what the host build shows: the menu's
// pictures from QEMU's VGA, and the helpers' text screens as SCRDUMP.COM
// wrote them to the floppy.
#include "helper_screens.h"
#include "menu_floppy.h"

namespace {

using freedos::ExpectSamePicture;
using freedos::Floppy;
using freedos::Machine;
using freedos::Picture;
using freedos::TempDir;

const int bootMs = 120000;

// The main screen, the quit question over it and, after "Nein", the main
// screen put back from the saved background (read back from the VGA planes).
TEST(FreedosPictures, MainScreenQuitDialogAndRestoredScreenMatchTheHosts) {
    std::string missing = freedos::Missing(freedos::MenuSetUpFiles());
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir setUp;
    freedos::WriteMenuSetUp(setUp);
    Floppy floppy;
    ASSERT_TRUE(floppy.PutDirectory(setUp.path));
    Picture qemuMain, qemuDialog, qemuRestored;
    {
        Machine machine(floppy);
        ASSERT_TRUE(machine.Started()) << "QEMU did not start";
        ASSERT_TRUE(freedos::MenuShows(machine, freedos::MainScreenShown, bootMs, &qemuMain));
        ASSERT_TRUE(machine.KeyAndWait("esc", freedos::InClock));
        qemuDialog = machine.Screenshot();
        ASSERT_TRUE(machine.KeyAndWait("n", freedos::InClock));
        qemuRestored = machine.Screenshot();
        ASSERT_TRUE(machine.KeyAndWait("esc", freedos::InClock));
        machine.Key("j");
        ASSERT_TRUE(machine.TextShown("A:\\>", bootMs)) << "the menu did not end";
    }

    TempDir host;
    freedos::WriteMenuSetUp(host);
    std::string mainShot = host.File("main.png"), dialogShot = host.File("quit.png"), restoredShot = host.File("restored.png");
    ASSERT_EQ(dosbox::RunHost("mirsant", freedos::HostMenuOptions(),
                              "wait 2000\nscreenshot " + mainShot + "\nkey Esc\nwait 800\nscreenshot " + dialogShot +
                                  "\nkey n\nwait 800\nscreenshot " + restoredShot + "\nkey Esc\nwait 800\nkey j\n",
                              host),
              0);
    Picture hostMain, hostDialog, hostRestored;
    ASSERT_TRUE(hostMain.Load(mainShot)) << mainShot;
    ASSERT_TRUE(hostDialog.Load(dialogShot)) << dialogShot;
    ASSERT_TRUE(hostRestored.Load(restoredShot)) << restoredShot;
    ExpectSamePicture(qemuMain, hostMain, "main screen");
    ExpectSamePicture(qemuDialog, hostDialog, "quit question");
    ExpectSamePicture(qemuRestored, hostRestored, "restored screen");
    EXPECT_NE(qemuDialog.rgb, qemuRestored.rgb) << "the question never showed";
}

using dosbox::HelperScreenCase;

class FreedosHelperScreen : public ::testing::TestWithParam<HelperScreenCase> {};

// The helper right after boot on a cleared screen, the cursor at the top
// left in attribute 07, as the host machine starts; SCRDUMP.COM writes the
// screen to the floppy, then a last line says that the batch file is done.
TEST_P(FreedosHelperScreen, ShowsWhatTheHostShows) {
    const HelperScreenCase& c = GetParam();
    std::string keys;
    for (const std::string& k : c.keys) keys += (keys.empty() ? "" : " ") + k;
    std::string com = c.command.substr(0, c.command.find(' '));
    std::string missing = freedos::Missing({dosbox::ProgramCom(com), dosbox::TestCom("SCRDUMP"), dosbox::TestCom("PUTKEYS"),
                                            dosbox::HostProgram(c.hostProgram)});
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir setUp;
    setUp.CopyIn(dosbox::ProgramCom(com), com + ".COM");
    setUp.CopyIn(dosbox::TestCom("SCRDUMP"), "SCRDUMP.COM");
    setUp.CopyIn(dosbox::TestCom("PUTKEYS"), "PUTKEYS.COM");
    freedos::WriteDosText(setUp, "AUTOEXEC.BAT",
                          "@ECHO OFF\nCLS\n" + (keys.empty() ? "" : "PUTKEYS " + keys + "\n") + c.command +
                              "\nSCRDUMP A:\\SCREEN.TXT\nECHO MIRSANT-TEST-FERTIG\n");
    Floppy floppy;
    ASSERT_TRUE(floppy.PutDirectory(setUp.path));
    {
        Machine machine(floppy);
        ASSERT_TRUE(machine.Started()) << "QEMU did not start";
        ASSERT_TRUE(machine.TextShown("MIRSANT-TEST-FERTIG", bootMs)) << "the batch file did not end";
        EXPECT_EQ(machine.Resets(), 0);
    }
    TempDir dump;
    dump.Write("SCREEN.TXT", floppy.Get("SCREEN.TXT"));
    std::vector<std::string> dos = dosbox::DosScreen(dump);
    dosbox::ExpectTheHostsScreen(dos, c);
    if (::testing::Test::HasFatalFailure()) return;
    // The row and column: QEMU's VGA BIOS keeps its own cursor shape.
    EXPECT_EQ(floppy.Get("CURSOR.TXT").substr(0, 5), c.cursor.substr(0, 5));
}

INSTANTIATE_TEST_SUITE_P(Freedos, FreedosHelperScreen, ::testing::ValuesIn(dosbox::HelperScreens()),
                         [](const ::testing::TestParamInfo<HelperScreenCase>& i) { return std::string(i.param.name); });

}  // namespace
