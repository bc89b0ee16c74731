// The restart primitives on FreeDOS under QEMU: the keyboard controller's
// reset line alone (KBCRESET.COM, without the far jump) restarts the
// machine, and so does WARMBOOT, which pulses it before the jump. Each boot
// of the floppy logs itself in BOOT.LOG; the first one also marks that it
// ran the restart, so the second boot ends quietly with its text on screen.
#include "qemu_harness.h"

#include <sstream>

namespace {

using freedos::Floppy;
using freedos::Machine;

struct ResetCase {
    const char* name;
    const char* com;   // the restart program
    bool testCom;      // from testbin/ rather than bin/
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class Reset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(Reset, RestartsTheMachineOnce) {
    const ResetCase& c = GetParam();
    const std::string com = c.testCom ? dosbox::TestCom(c.com) : dosbox::ProgramCom(c.com);
    std::string missing = freedos::Missing({com});
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    Floppy floppy;
    ASSERT_TRUE(floppy.Put(com, std::string(c.com) + ".COM"));
    // Nothing after the restart program may run: AFTER never reaches the log.
    ASSERT_TRUE(floppy.PutText("AUTOEXEC.BAT", std::string("@ECHO OFF\n"
                                                           "ECHO BOOT>>BOOT.LOG\n"
                                                           "IF EXIST RESTART.TXT GOTO DONE\n"
                                                           "ECHO x>RESTART.TXT\n") +
                                                   c.com + "\n"
                                                   "ECHO AFTER>>BOOT.LOG\n"
                                                   ":DONE\n"
                                                   "ECHO ZWEITER START\n"));
    {
        Machine machine(floppy);
        ASSERT_TRUE(machine.Started()) << "QEMU did not start";
        ASSERT_TRUE(machine.TextShown("ZWEITER START", 120000)) << "no second boot";
        // SeaBIOS answers the reset of a machine it has set up already with
        // a hard reset of its own, so QEMU may count two; the log shows the
        // one boot that followed.
        EXPECT_GE(machine.Resets(), 1);
        ASSERT_TRUE(machine.Stop());
    }
    std::istringstream log(floppy.GetText("BOOT.LOG"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"BOOT", "BOOT"}));
}

INSTANTIATE_TEST_SUITE_P(Freedos, Reset,
                         ::testing::Values(ResetCase{"ResetLineAlone", "KBCRESET", true},
                                           ResetCase{"Warmboot", "WARMBOOT", false}),
                         [](const ::testing::TestParamInfo<ResetCase>& i) { return std::string(i.param.name); });

}  // namespace
