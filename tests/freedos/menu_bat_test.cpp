// The floppy's MENU.BAT in FreeDOS's own shell over every failure code of the
// menu (menu_bat_codes.h): the same calls as in DOSBox's shell.
#include "menu_bat_codes.h"
#include "qemu_harness.h"

namespace {

using freedos::Floppy;
using freedos::Machine;

// A shell that loses its place after a failing menu never prints the closing marker; a wrong or
// repeated call shows up in CALLS.TXT instead.
TEST(FreedosMenuBatch, EveryFailureCodeRunsMenufailOnceWithThatCode) {
    std::string missing = freedos::Missing({dosbox::TestCom("STANDIN"), dosbox::TestCom("DOSFLUSH")});
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    Floppy floppy;
    for (const char* p : {"MIRSANT", "MENUFAIL", "WAITKEY", "WARMBOOT", "CFGCHECK"})
        ASSERT_TRUE(floppy.Put(dosbox::TestCom("STANDIN"), std::string(p) + ".COM"));
    // The real DOSFLUSH goes on under its own name, because AUTOEXEC.BAT runs it below.
    ASSERT_TRUE(floppy.Put(dosbox::TestCom("DOSFLUSH"), "DOSFLUSH.COM"));
    ASSERT_TRUE(floppy.PutText("MENU.BAT", support::ReadFile(MIRSANT_FLOPPY_MENU)));
    ASSERT_TRUE(floppy.PutText("MIRSANT.DAT", "list\n"));
    ASSERT_TRUE(floppy.PutText("MIRSANT.RC", menubat::MenuCodes()));
    ASSERT_TRUE(floppy.PutText("MENUFAIL.RC", menubat::MenufailCodes()));
    std::string autoexec = "@ECHO OFF\n";
    for (const std::string& call : menubat::CallForEveryCode("CALL MENU.BAT A:")) autoexec += call + "\n";
    // The flush comes before the marker, so once the text is on the screen the log has left DOS's
    // buffers and the machine may be stopped.
    autoexec += "DOSFLUSH.COM\nECHO ALLE CODES DURCH\n";
    ASSERT_TRUE(floppy.PutText("AUTOEXEC.BAT", autoexec));
    {
        Machine machine(floppy);
        ASSERT_TRUE(machine.Started()) << "QEMU did not start";
        ASSERT_TRUE(machine.TextShown("ALLE CODES DURCH", 240000)) << machine.ScreenText();
        // QEMU must have ended before CALLS.TXT is read, as mtools opens the same image file from
        // outside.
        machine.Stop();
    }
    EXPECT_EQ(floppy.Get("CALLS.TXT"), menubat::ExpectedCalls("A:"));
}

}  // namespace
