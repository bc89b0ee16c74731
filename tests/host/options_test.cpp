// Machine options: what is refused (before anything starts) and what the
// accepted ones give the program.
#include <unistd.h>

#include "host_fixture.h"
#include "platform/host/machine_options.h"

using host::MachineOptions;
using host::ParseMachineOptions;

namespace {

// One refused command line. The first argument also labels a failure, so args must not be empty.
struct BadCase {
    std::vector<std::string> args;
    const char* named;  // the option the error must name
};

TEST(MachineOptions, RefusesBadOptionsNamingThem) {
    // Many rows sit just past a limit: 4294967296 is 2^32, one too many for 32 bits; cursor rows
    // run from 1 to 25 and columns from 1 to 80; the DOS calendar starts in 1980; 1e999 overflows
    // a double. D and d are the same drive, so giving both is a duplicate. The row with "word" and
    // "more" shows that a bad option is also found between the program's own words.
    const BadCase cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--heap", "abc"}, "--heap"},
        {{"--heap", "-5"}, "--heap"},
        {{"--heap", "4294967296"}, "--heap"},
        {{"--heap"}, "--heap"},
        {{"--cursor", "0,1"}, "--cursor"},
        {{"--cursor", "26,1"}, "--cursor"},
        {{"--cursor", "1,81"}, "--cursor"},
        {{"--cursor", "5"}, "--cursor"},
        {{"--screen-attr", "123"}, "--screen-attr"},
        {{"--screen-attr", "zz"}, "--screen-attr"},
        {{"--screen-attr", ""}, "--screen-attr"},
        {{"--adapter", "cga"}, "--adapter"},
        {{"--clock", "2026-02-30 10:00:00"}, "--clock"},
        {{"--clock", "2026-1-01 10:00:00"}, "--clock"},
        {{"--clock", "1979-12-31 23:59:59"}, "--clock"},
        {{"--clock", "2026-01-01 24:00:00"}, "--clock"},
        {{"--clock", "2026-01-01T10:00:00"}, "--clock"},
        {{"--max-time", "-1"}, "--max-time"},
        {{"--max-time", "abc"}, "--max-time"},
        {{"--max-time", "1e999"}, "--max-time"},
        {{"--drive", "C"}, "--drive"},
        {{"--drive", "1=/tmp"}, "--drive"},
        {{"--drive", "C=/nonexistent/dir"}, "--drive"},
        {{"--drive", "D=/tmp", "--drive", "d=/tmp"}, "--drive"},
        {{"--disk-free", "C=lots"}, "--disk-free"},
        {{"--headless=yes"}, "--headless"},
        {{"--attrib", "=R"}, "--attrib"},
        {{"word", "--heap=12x", "more"}, "--heap"},
        {{"--boot-drive", "1"}, "--boot-drive"},
        {{"--boot-drive", "CD"}, "--boot-drive"},
        {{"--boot-drive", ""}, "--boot-drive"},
    };
    for (const BadCase& c : cases) {
        // Options and error are new for each row, so a message left from an earlier row cannot
        // pass for this one.
        MachineOptions o;
        std::string error;
        EXPECT_FALSE(ParseMachineOptions(c.args, "probe", o, error)) << c.args[0];
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(MachineOptions, DefaultsAndWordsForTheProgram) {
    MachineOptions o;
    std::string error;
    ASSERT_TRUE(ParseMachineOptions({"d:", "--headless", "two", "--heap=1234", "--max-time", "1.5", "three"},
                                    "countdown", o, error))
        << error;
    // What is not a machine option goes to the program in its old order, joined by single blanks,
    // even when options stood in between.
    EXPECT_EQ(o.commandLine, "d: two three");
    // Without --program the path is built from the name passed in: upper case, in the root of C,
    // with .EXE added.
    EXPECT_EQ(o.programPath, "C:\\COUNTDOWN.EXE");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.heap, 1234u);
    // 1.5 seconds are kept as 1500000 microseconds.
    EXPECT_EQ(o.maxTimeMicros, 1500000);
    EXPECT_EQ(o.cursorRow, 1);
    EXPECT_EQ(o.cursorColumn, 1);
    EXPECT_EQ(o.screenAttr, 0x07);
    EXPECT_FALSE(o.noFpu);
    EXPECT_EQ(o.bootDrive, 'C');
    ASSERT_EQ(o.drives.size(), 1u);
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    // With no --drive given, C is the directory the test runs in.
    EXPECT_EQ(o.drives[0], std::make_pair('C', std::string(cwd)));
}

TEST(MachineOptions, GivenValuesReplaceDefaults) {
    MachineOptions o;
    std::string error;
    ASSERT_TRUE(ParseMachineOptions({"--drive", "c=/tmp", "--program", "A:\\X\\M.EXE", "--cursor", "25,80",
                                     "--screen-attr", "1e", "--no-mouse", "--no-fpu", "--clock", "2024-02-29 23:59:58",
                                     "--boot-drive", "a:"},
                                    "probe", o, error))
        << error;
    // The given C takes the place of the default one. If it were added to it, there would be two
    // entries.
    ASSERT_EQ(o.drives.size(), 1u);
    EXPECT_EQ(o.drives[0], std::make_pair('C', std::string("/tmp")));
    EXPECT_EQ(o.programPath, "A:\\X\\M.EXE");
    // 25 and 80 are the highest values accepted.
    EXPECT_EQ(o.cursorRow, 25);
    EXPECT_EQ(o.cursorColumn, 80);
    // The attribute is read as hexadecimal without a prefix, so 1e is 0x1E.
    EXPECT_EQ(o.screenAttr, 0x1E);
    EXPECT_TRUE(o.noMouse);
    EXPECT_TRUE(o.noFpu);
    EXPECT_TRUE(o.clockSet);
    // The boot drive may be in lower case and carry a colon; it is stored as the bare capital
    // letter.
    EXPECT_EQ(o.bootDrive, 'A');
    EXPECT_EQ(o.commandLine, "");
}

// The programs hold CP437; a German parameter typed on Linux arrives as such.
TEST(MachineOptions, CommandLineInCodePage437) {
    MachineOptions o;
    std::string error;
    ASSERT_TRUE(ParseMachineOptions({"M\xC3\xA4rz"}, "probe", o, error));
    // The two UTF-8 bytes C3 A4 become the single byte 84, so the program sees four characters.
    EXPECT_EQ(o.commandLine, "M\x84rz");
}

TEST(MachineRun, BadOptionStopsBeforeTheProgramWithOneLine) {
    hosttest::TempDir dir;
    hosttest::RunResult r = hosttest::RunProbe(dir, "--heap lots exit 7");
    // Had the program run, its "exit 7" would have given status 7; 125 is the machine's own
    // refusal.
    EXPECT_EQ(r.status, 125);
    EXPECT_NE(r.err.find("--heap"), std::string::npos);
    // The parser's message has no line end, so the one counted here is added when it is printed.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(MachineRun, HelpListsMachineOptionsAndProgramUsage) {
    hosttest::TempDir dir;
    // RunProbe keeps only the error output, and the help goes to standard output, so the command
    // is put together here.
    std::string command = "'" HOST_PROBE "' --help >'" + (dir / "out") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string out = hosttest::ReadFile(dir / "out");
    for (const char* option : {"--drive", "--max-time", "--fail", "--disk-free", "--cursor", "--screen-attr", "--boot-drive"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
    EXPECT_NE(out.find("show-args"), std::string::npos) << "the program's own usage follows";
}

}  // namespace
