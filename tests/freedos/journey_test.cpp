// A user's journey on a FreeDOS hard disk, as one test: C:'s own CONFIG.SYS
// loads JemmEx (DOS then runs in V86 mode) and its AUTOEXEC.BAT CuteMouse,
// and ends with the menu. On the first boot the user installs from our
// floppy in A:, powers off and edits two slots (mtools stands in for EDIT);
// then, by mouse alone, switches to one and restarts warm, to the other and
// restarts cold, and quits. Every boot appends one line to C:\BOOT.LOG: its
// AUTOEXEC's name, the variable its CONFIG.SYS set, and how the processor
// runs DOS (BOOTMARK.COM). The steps key on what the machine does (boots,
// the log, the menu's pictures, the prompt), not on INSTALL's words.
#include "hard_disk.h"
#include "menu/pointer/pointer.h"
#include "menu_pictures.h"
#include "pointer_finder.h"

namespace {

using freedos::Machine;
using freedos::Picture;
using freedos::Rect;

const int bootMs = 120000;

// The user's start files: JemmEx and a variable from CONFIG.SYS; CuteMouse,
// the boot's log line and the menu, as the last line, from AUTOEXEC.BAT.
std::string Config(const std::string& value) {
    return "SWITCHES=/N\nDOS=HIGH,UMB\nDEVICE=C:\\JEMMEX.EXE\nFILES=20\nBUFFERS=20\nSET MIRVAR=" + value +
           "\nSHELL=C:\\COMMAND.COM /E:512 /P\n";
}
std::string Autoexec(const std::string& name) {
    return "@ECHO OFF\nCTMOUSE\nC:\\BOOTMARK " + name + " %MIRVAR% >>C:\\BOOT.LOG\nC:\\DOSFLUSH\nC:\\MIRSANT\\MENU C:\n";
}
// What such a boot logs under JemmEx.
std::string Logged(const std::string& name, const std::string& value) { return name + " " + value + " V86 EMS"; }

// Our floppy as the floppy target makes it.
std::string MakeFloppy(const freedos::TempDir& dir) {
    std::string image = dir.File("mirsant.img");
    std::string make = "sh " + freedos::Quote(MIRSANT_FLOPPY_SCRIPT) + " " + freedos::Quote(image) + " " +
                       freedos::Quote(MIRSANT_DOS_BIN_DIR) + " " + freedos::Quote(MIRSANT_DEMO_DIR_PATH) + " " +
                       freedos::Quote(MIRSANT_FLOPPY_MENU) + " >/dev/null 2>&1";
    return freedos::Shell(make) == 0 ? image : "";
}

// A command typed at C:'s prompt; true once the shell prompts again below it.
bool AtPrompt(Machine& m, const std::string& command) {
    m.Type(command + "\n");
    for (int waited = 0; waited < bootMs; waited += 300) {
        std::vector<std::string> screen = m.TextScreen();
        int typed = -1;
        for (int i = 0; i < int(screen.size()) && i < 25; ++i) {
            std::string line = support::TrimRight(screen[size_t(i)]);
            if (line == "C:\\>" + command) typed = i;
            if (typed >= 0 && i > typed && line == "C:\\>") return true;
        }
        m.Pause(300);
    }
    return false;
}

// The arrow where the menu put it.
void ExpectPointerAt(Machine& m, freedos::Point at, const char* what) {
    freedos::ExpectPointerAt(m.Screenshot(), PointerArrow, at, what);
}

// A click on the place, after which the screen changes and settles.
bool ClickOn(Machine& m, const Rect& r) {
    return freedos::PointInto(m, r) && m.ActAndWait([&] { m.Click(); }, freedos::InClock);
}

// A click on a slot that is not selected, one more (the copy question), a
// click on "Ja" where the question put the pointer, and one on "OK" of the
// report.
void SwitchByMouse(Machine& m, int slot) {
    ASSERT_TRUE(ClickOn(m, freedos::ListEntry(slot))) << "slot " << slot << " not selected";
    ASSERT_TRUE(ClickOn(m, freedos::ListEntry(slot))) << "no copy question";
    ExpectPointerAt(m, freedos::onYes, "copy question");
    m.Click();
    ASSERT_TRUE(freedos::MenuShows(m, freedos::CopyReportDone, bootMs)) << "no copy report";
    ExpectPointerAt(m, freedos::onOk, "copy report");
    ASSERT_TRUE(m.ActAndWait([&] { m.Click(); }, freedos::InClock)) << "the report stayed";
}

// A command button and "Ja" to its question: the menu ends.
void CommandByMouse(Machine& m, int button) {
    ASSERT_TRUE(ClickOn(m, freedos::CommandButton(button))) << "no question for button " << button;
    ExpectPointerAt(m, freedos::onYes, "question");
    m.Click();
}

// MENU.BAT's part of a restart, after the menu has ended with its code: the
// one place that knows what MENU.BAT does then. CFGCHECK finds every file
// the slot names (JemmEx, the shell, the programs from C:\), so nothing asks
// "(J/N)" and WARMBOOT restarts at once. True once the machine has
// restarted; false when a question shows instead.
bool RestartThroughMenuBat(Machine& m, int resetsBefore) {
    for (int waited = 0; waited < bootMs; waited += 300) {
        if (m.Resets() > resetsBefore) return true;
        if (m.ScreenText().find("(J/N)") != std::string::npos) return false;
        m.Pause(300);
    }
    return false;
}

// After a power-on or a restart: the menu is up, and the boot log holds
// exactly the lines so far (DOSFLUSH has put the new one on the disk).
void BootedTo(Machine& m, const freedos::HardDisk& disk, const std::vector<std::string>& log) {
    ASSERT_TRUE(freedos::MenuShows(m, freedos::MainScreenShown, bootMs))
        << "no menu after boot " << log.size() << "\n" << m.ScreenText();
    EXPECT_EQ(support::Lines(disk.GetText("BOOT.LOG")), log) << "after boot " << log.size();
    ExpectPointerAt(m, freedos::pointerStart, "menu's start");
}

TEST(FreedosHardDisk, InstallSwitchAndRestartByMouseUnderJemmex) {
    const std::vector<std::string> coms = {dosbox::ProgramCom("INSTALL"), dosbox::ProgramCom("MIRSANT"),
                                           dosbox::ProgramCom("WARMBOOT"), dosbox::ProgramCom("COLDBOOT"),
                                           dosbox::TestCom("BOOTMARK"), dosbox::TestCom("DOSFLUSH")};
    std::string missing = freedos::HardDiskMissing(coms);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    freedos::TempDir made;
    std::string image = MakeFloppy(made);
    ASSERT_FALSE(image.empty()) << "the floppy script failed";
    freedos::Floppy floppy(image);
    freedos::HardDisk disk;
    ASSERT_EQ(disk.error, "");
    ASSERT_TRUE(disk.PutText("CONFIG.SYS", Config("ANFANG")));
    ASSERT_TRUE(disk.PutText("AUTOEXEC.BAT", Autoexec("EIGENE")));
    ASSERT_TRUE(disk.Put(dosbox::TestCom("BOOTMARK"), "BOOTMARK.COM"));
    ASSERT_TRUE(disk.Put(dosbox::TestCom("DOSFLUSH"), "DOSFLUSH.COM"));
    const std::string ownAutoexec = disk.Get("AUTOEXEC.BAT");

    std::vector<std::string> log = {Logged("EIGENE", "ANFANG")};
    {
        // No menu yet: the last line of AUTOEXEC.BAT finds nothing.
        Machine m(disk, floppy);
        ASSERT_TRUE(m.Started()) << "QEMU did not start";
        ASSERT_TRUE(m.TextShown("C:\\>", bootMs)) << m.ScreenText();
        ASSERT_TRUE(AtPrompt(m, "A:\\INSTALL C:")) << m.ScreenText();
        ASSERT_TRUE(AtPrompt(m, "C:\\DOSFLUSH")) << m.ScreenText();
        EXPECT_EQ(m.Resets(), 0);
        ASSERT_TRUE(m.Stop());
    }
    EXPECT_EQ(support::Lines(disk.GetText("BOOT.LOG")), log);
    ASSERT_EQ(disk.Get("MIRSANT\\AUTOEXEC.001"), ownAutoexec) << "INSTALL did not make the slots";
    ASSERT_TRUE(disk.PutText("MIRSANT\\AUTOEXEC.002", Autoexec("ZWEITE")));
    ASSERT_TRUE(disk.PutText("MIRSANT\\CONFIG.002", Config("ZWEI")));
    ASSERT_TRUE(disk.PutText("MIRSANT\\AUTOEXEC.003", Autoexec("DRITTE")));
    ASSERT_TRUE(disk.PutText("MIRSANT\\CONFIG.003", Config("DREI")));

    {
        Machine m(disk, floppy);
        ASSERT_TRUE(m.Started()) << "QEMU did not start";
        log.push_back(Logged("EIGENE", "ANFANG"));
        BootedTo(m, disk, log);
        SwitchByMouse(m, 2);
        int resets = m.Resets();
        CommandByMouse(m, 2);
        ASSERT_TRUE(RestartThroughMenuBat(m, resets)) << "no warm start\n" << m.ScreenText();
        log.push_back(Logged("ZWEITE", "ZWEI"));
        BootedTo(m, disk, log);

        SwitchByMouse(m, 3);
        resets = m.Resets();
        CommandByMouse(m, 3);
        ASSERT_TRUE(RestartThroughMenuBat(m, resets)) << "no cold start\n" << m.ScreenText();
        log.push_back(Logged("DRITTE", "DREI"));
        BootedTo(m, disk, log);

        CommandByMouse(m, 5);
        ASSERT_TRUE(m.TextShown("C:\\>", bootMs)) << "the menu did not end\n" << m.ScreenText();
        ASSERT_TRUE(m.Stop());
    }
    EXPECT_EQ(support::Lines(disk.GetText("BOOT.LOG")), log) << "a boot more than the restarts";
    EXPECT_EQ(disk.Get("AUTOEXEC.BAT"), disk.Get("MIRSANT\\AUTOEXEC.003"));
    EXPECT_EQ(disk.Get("CONFIG.SYS"), disk.Get("MIRSANT\\CONFIG.003"));
}

}  // namespace
