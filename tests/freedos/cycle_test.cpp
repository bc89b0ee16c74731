// The whole cycle on FreeDOS: boot, the menu from AUTOEXEC.BAT, a switch,
// the restart through the BIOS and the boot that follows. BOOT.LOG on the
// floppy, written by each boot's own start files, shows which AUTOEXEC.BAT
// and CONFIG.SYS every boot really used; QEMU's RESET events count the
// restarts.
#include "menu_floppy.h"

#include <sstream>

namespace {

using freedos::Floppy;
using freedos::Machine;
using freedos::Picture;
using freedos::TempDir;

using freedos::CopyReportDone;
using freedos::InClock;
using freedos::MainScreenShown;

const int bootMs = 120000;

struct Step {
    enum Kind {
        Menu,   // wait for the menu's picture: the main screen unless shown says otherwise
        Press,  // a key the menu answers on its screen
        Leave,  // a key after which the screen changes for a while: the next step waits
        Text,   // wait for a text on the text screen
        Type,   // a key for a text-mode program
        Restart,  // wait for the machine's next restart
    } kind;
    std::string what;
    bool (*shown)(const Picture&) = MainScreenShown;
};

// What the user does from the first boot on, what the floppy holds at the
// end, and how many times the machine restarted.
struct CycleCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> log;  // BOOT.LOG at the end
    int resets;  // restarts: 0, or 1 for one (QEMU may count a restart twice, below)
    int slot;  // whose AUTOEXEC.BAT and CONFIG.SYS are on the floppy at the end; 0 the start files
    freedos::MenuStart start = freedos::MenuStart::LastLine;
    // The same keys for the host's menu: the files it writes are the floppy's.
    const char* hostScript = nullptr;
    // A slot whose CONFIG.nnn also names a driver that is not there; 0: none.
    int brokenSlot = 0;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

// The prompt after MENU.BAT has ended.
const Step prompt{Step::Text, "A:\\>"};
const Step menu{Step::Menu, ""};
const Step restart{Step::Restart, ""};
// CFGCHECK's question after it has listed a missing file.
const Step checkAsks{Step::Text, "Trotzdem neu starten? (J/N)"};
std::vector<Step> SwitchTo(char slot) {
    // The floppy is slow: the report waits on the copy, not on a still screen.
    return {menu,
            {Step::Press, std::string(1, slot)},
            {Step::Press, "ret"},
            {Step::Leave, "j"},
            {Step::Menu, "", CopyReportDone},
            {Step::Press, "ret"}};
}
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Cycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(Cycle, EachBootLogsTheStartFilesItRan) {
    const CycleCase& c = GetParam();
    std::string missing = freedos::Missing(freedos::MenuSetUpFiles());
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir setUp;
    freedos::WriteMenuSetUp(setUp, c.start);
    if (c.brokenSlot) {
        const std::string n = std::to_string(c.brokenSlot), name = "CONFIG." + std::string(3 - n.size(), '0') + n;
        setUp.Write(name, setUp.Read(name) + "DEVICE=A:\\TREIBER\\FEHLT.SYS\r\n");
    }
    Floppy floppy;
    ASSERT_TRUE(floppy.PutDirectory(setUp.path));
    {
        Machine machine(floppy);
        ASSERT_TRUE(machine.Started()) << "QEMU did not start";
        int restarts = 0;
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::Menu:
                ASSERT_TRUE(freedos::MenuShows(machine, s.shown, bootMs)) << "the menu's picture never showed";
                break;
            case Step::Press:
                ASSERT_TRUE(machine.KeyAndWait(s.what, InClock)) << "no answer to " << s.what;
                break;
            case Step::Leave:
            case Step::Type:
                machine.Key(s.what);
                break;
            case Step::Restart:
                ASSERT_TRUE(machine.RestartSeen(++restarts, bootMs)) << "no restart";
                break;
            case Step::Text:
                ASSERT_TRUE(machine.TextShown(s.what, bootMs))
                    << "never shown: " << s.what << "\nvideo mode " << machine.VideoMode() << "\n" << machine.ScreenText();
                break;
            }
        }
        // The restart pulses the reset line; SeaBIOS answers the reset of a
        // machine it has already set up with a hard reset of its own, so QEMU
        // counts one or two. BOOT.LOG shows how many boots followed.
        if (c.resets == 0)
            EXPECT_EQ(machine.Resets(), 0);
        else
            EXPECT_GE(machine.Resets(), c.resets);
        ASSERT_TRUE(machine.Stop());
    }
    EXPECT_EQ(support::Lines(floppy.GetText("BOOT.LOG")), c.log);
    std::string slot = std::to_string(c.slot);
    slot = std::string(3 - slot.size(), '0') + slot;
    EXPECT_EQ(floppy.Get("AUTOEXEC.BAT"), setUp.Read(c.slot ? "AUTOEXEC." + slot : "AUTOEXEC.BAT"));
    EXPECT_EQ(floppy.Get("CONFIG.SYS"), setUp.Read(c.slot ? "CONFIG." + slot : "CONFIG.SYS"));
    if (c.hostScript) {
        TempDir host;
        freedos::WriteMenuSetUp(host, c.start);
        std::vector<std::string> options = freedos::HostMenuOptions();
        options.insert(options.begin(), {"--max-time", "120"});
        dosbox::RunHost("mirsant", options, c.hostScript, host);
        EXPECT_EQ(floppy.Get("AUTOEXEC.BAT"), host.Read("AUTOEXEC.BAT"));
        EXPECT_EQ(floppy.Get("CONFIG.SYS"), host.Read("CONFIG.SYS"));
        EXPECT_EQ(floppy.Get(freedos::editorBatchCopy), host.Read("M_EDIT.BAT"));
    }
}

const std::string start = freedos::startLogLine;

INSTANTIATE_TEST_SUITE_P(
    Freedos, Cycle,
    ::testing::Values(
        // Cold: the menu asks, WARMBOOT /K restarts at once through the BIOS
        // (CFGCHECK finds everything the slot names and asks nothing).
        CycleCase{"ColdStart",
                  SwitchTo('4') + std::vector<Step>{{Step::Press, "k"}, {Step::Leave, "j"}, restart, menu},
                  {start, freedos::SlotLogLine(4)},
                  1,
                  4,
                  freedos::MenuStart::LastLine,
                  "wait 2000\nkey 4\nwait 800\nkey Enter\nwait 800\nkey j\nwait 3000\nkey Enter\nwait 800\nkey k\n"
                  "wait 800\nkey j\n"},
        // Slot 7 names a missing driver: after the menu's "Ja" CFGCHECK asks;
        // N brings the menu back without a restart (the log would show a
        // boot more), and only J restarts.
        CycleCase{"WarmStartOfASlotWithAMissingDriverOnlyAfterJ",
                  SwitchTo('7') + std::vector<Step>{{Step::Press, "w"}, {Step::Leave, "j"}, checkAsks, {Step::Type, "n"},
                                                    menu, {Step::Press, "w"}, {Step::Leave, "j"}, checkAsks,
                                                    {Step::Type, "j"}, restart, menu},
                  {start, freedos::SlotLogLine(7)},
                  1,
                  7,
                  freedos::MenuStart::LastLine,
                  nullptr,
                  7},
        CycleCase{"Quit", {menu, {Step::Press, "esc"}, {Step::Leave, "j"}, prompt}, {start}, 0, 0},
        // "Nein" to the menu's question: the menu goes on.
        CycleCase{"ColdStartRefusedInTheMenu",
                  {menu, {Step::Press, "k"}, {Step::Press, "n"}, {Step::Press, "esc"}, {Step::Leave, "j"}, prompt},
                  {start},
                  0,
                  0},
        // The editor of MIRSANT.CFG gets all three files of the selected
        // slot in one call; after WAITKEY's key the menu is back.
        CycleCase{"Editor",
                  {menu, {Step::Press, "3"}, {Step::Press, "e"}, {Step::Leave, "j"}, {Step::Text, "Mirsant"},
                   {Step::Type, "spc"}, menu, {Step::Press, "esc"}, {Step::Leave, "j"}, prompt},
                  {start, "EDITOR A:\\AUTOEXEC.003 A:\\CONFIG.003 A:\\MIRSANT.DAT"},
                  0,
                  0,
                  freedos::MenuStart::LastLine,
                  "wait 2000\nkey 3\nwait 800\nkey e\nwait 800\nkey j\n"},
        // The trap: started by CALL, MENU.BAT returns into the AUTOEXEC.BAT
        // the switch has replaced, and the shell reads on in the new file at
        // the old offset. Started as the last line, nothing returns into it.
        CycleCase{"CalledFromAutoexecReadsOnInTheReplacedFile",
                  SwitchTo('5') + std::vector<Step>{{Step::Press, "esc"}, {Step::Leave, "j"}, prompt},
                  {start, freedos::trapLogLine},
                  0,
                  5,
                  freedos::MenuStart::Call},
        CycleCase{"LastLineOfAutoexecLeavesTheReplacedFileUnread",
                  SwitchTo('5') + std::vector<Step>{{Step::Press, "esc"}, {Step::Leave, "j"}, prompt},
                  {start},
                  0,
                  5}),
    [](const ::testing::TestParamInfo<CycleCase>& i) { return std::string(i.param.name); });

}  // namespace
