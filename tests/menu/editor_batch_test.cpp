// M_EDIT.BAT byte for byte, through the settings file's rules, for the
// program's directory and the selected slot.
#include <gtest/gtest.h>

#include "scenario.h"

using namespace menutest;

namespace {

// One run of the menu: the settings text it finds, the path it believes it was started from, the
// slot key, and the exact bytes of the batch file it must leave.
struct BatchCase {
    const char* name;
    std::string settings;  // MIRSANT.CFG
    const char* program;   // the program's own path
    const char* digit;     // key selecting the slot
    std::string batch;     // M_EDIT.BAT expected
};
// GoogleTest finds this by its name and argument type, and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

// Longer than the 255 characters a batch line can hold. It must stay above kBatches, which is
// initialised from it at start-up in order of definition.
const std::string kLong300 = std::string(300, 'E');

// Lines starting with # are skipped. Of the rest, the first is the editor command, and an x or X
// at the start of the third asks for one call per file; otherwise one call gets all three paths.
// Key 0 selects slot ten, extension 010. Each batch line is cut at 255 characters without its line
// end: 240 for the command leave 15, a blank and C:\MENU\AUTOEX. With 200 the first two paths take
// 21 and 19, and the last again gets 15.
const BatchCase kBatches[] = {
    {"SingleCall", "EDIT\r\nX\r\n-\r\n", "C:\\MENU\\MIRSANT.EXE", "4",
     "EDIT C:\\MENU\\AUTOEXEC.004 C:\\MENU\\CONFIG.004 C:\\MENU\\MIRSANT.DAT\r\n"},
    {"PerFile", "EDIT\r\n-\r\nx\r\n", "C:\\MENU\\MIRSANT.EXE", "4",
     "EDIT C:\\MENU\\AUTOEXEC.004\r\nEDIT C:\\MENU\\CONFIG.004\r\nEDIT C:\\MENU\\MIRSANT.DAT\r\n"},
    {"BothMarkedIsPerFile", "EDIT\r\nX\r\nX\r\n", "C:\\MENU\\MIRSANT.EXE", "1",
     "EDIT C:\\MENU\\AUTOEXEC.001\r\nEDIT C:\\MENU\\CONFIG.001\r\nEDIT C:\\MENU\\MIRSANT.DAT\r\n"},
    {"MissingThirdLineIsSingleCall", "EDIT\r\nX", "C:\\MENU\\MIRSANT.EXE", "1",
     "EDIT C:\\MENU\\AUTOEXEC.001 C:\\MENU\\CONFIG.001 C:\\MENU\\MIRSANT.DAT\r\n"},
    {"BlankBeforeMarkerIsNoMarker", "EDIT\r\n-\r\n X\r\n", "C:\\MENU\\MIRSANT.EXE", "1",
     "EDIT C:\\MENU\\AUTOEXEC.001 C:\\MENU\\CONFIG.001 C:\\MENU\\MIRSANT.DAT\r\n"},
    {"CommentsAnywhere", "#a\r\n#b\r\nEDIT /X\r\n#c\r\n-\r\n#d\r\nx\r\n#e\r\n", "C:\\MENU\\MIRSANT.EXE", "1",
     "EDIT /X C:\\MENU\\AUTOEXEC.001\r\nEDIT /X C:\\MENU\\CONFIG.001\r\nEDIT /X C:\\MENU\\MIRSANT.DAT\r\n"},
    {"BlankHashIsASetting", " #ED\r\n-\r\nx\r\n", "C:\\MENU\\MIRSANT.EXE", "1",
     " #ED C:\\MENU\\AUTOEXEC.001\r\n #ED C:\\MENU\\CONFIG.001\r\n #ED C:\\MENU\\MIRSANT.DAT\r\n"},
    {"TrailingBlanksKeptNotUpperCased", "edit -w  \r\n", "C:\\MENU\\MIRSANT.EXE", "1",
     "edit -w   C:\\MENU\\AUTOEXEC.001 C:\\MENU\\CONFIG.001 C:\\MENU\\MIRSANT.DAT\r\n"},
    {"OnlyComments", "#only\r\n#comments\r\n", "C:\\MENU\\MIRSANT.EXE", "1",
     " C:\\MENU\\AUTOEXEC.001 C:\\MENU\\CONFIG.001 C:\\MENU\\MIRSANT.DAT\r\n"},
    {"EmptySettingsFile", "", "C:\\MENU\\MIRSANT.EXE", "2",
     " C:\\MENU\\AUTOEXEC.002 C:\\MENU\\CONFIG.002 C:\\MENU\\MIRSANT.DAT\r\n"},
    // An empty line is an empty setting line: here it is the editor line, and
    // x on the fourth line marks nothing.
    {"EmptyLineIsASettingLine", "#c\r\n\r\nEDIT\r\n-\r\nx\r\n", "C:\\MENU\\MIRSANT.EXE", "1",
     " C:\\MENU\\AUTOEXEC.001 C:\\MENU\\CONFIG.001 C:\\MENU\\MIRSANT.DAT\r\n"},
    {"EmptyLineAsThirdSetting", "EDIT\r\nX\r\n\r\nx\r\n", "C:\\MENU\\MIRSANT.EXE", "1",
     "EDIT C:\\MENU\\AUTOEXEC.001 C:\\MENU\\CONFIG.001 C:\\MENU\\MIRSANT.DAT\r\n"},
    {"SixSettingLines", "EDIT\r\n-\r\nx\r\n4\r\n5\r\n6\r\n7\r\n", "C:\\MENU\\MIRSANT.EXE", "1",
     "EDIT C:\\MENU\\AUTOEXEC.001\r\nEDIT C:\\MENU\\CONFIG.001\r\nEDIT C:\\MENU\\MIRSANT.DAT\r\n"},
    {"SlotTen", "EDIT\r\nX\r\n-\r\n", "C:\\MENU\\MIRSANT.EXE", "0",
     "EDIT C:\\MENU\\AUTOEXEC.010 C:\\MENU\\CONFIG.010 C:\\MENU\\MIRSANT.DAT\r\n"},
    {"ProgramInTheRoot", "EDIT\r\n-\r\nx\r\n", "C:\\MIRSANT.EXE", "4",
     "EDIT C:\\AUTOEXEC.004\r\nEDIT C:\\CONFIG.004\r\nEDIT C:\\MIRSANT.DAT\r\n"},
    {"LowerCaseProgramPath", "EDIT\r\nX\r\n-\r\n", "c:\\menu\\mirsant.exe", "4",
     "EDIT C:\\MENU\\AUTOEXEC.004 C:\\MENU\\CONFIG.004 C:\\MENU\\MIRSANT.DAT\r\n"},
    {"LongCommandSingleCall", kLong300 + "\r\nX\r\n", "C:\\MENU\\MIRSANT.EXE", "1", std::string(255, 'E') + "\r\n"},
    {"LongCommandPerFile", std::string(240, 'E') + "\r\n-\r\nx\r\n", "C:\\MENU\\MIRSANT.EXE", "1",
     std::string(240, 'E') + " C:\\MENU\\AUTOEX\r\n" + std::string(240, 'E') + " C:\\MENU\\CONFIG\r\n" +
         std::string(240, 'E') + " C:\\MENU\\MIRSAN\r\n"},
    {"LongCommandCutsTheLastPath", std::string(200, 'E') + "\r\nX\r\n", "C:\\MENU\\MIRSANT.EXE", "1",
     std::string(200, 'E') + " C:\\MENU\\AUTOEXEC.001 C:\\MENU\\CONFIG.001 C:\\MENU\\MIRSAN\r\n"},
};

// The program may live in a root directory; the fixture then holds its files
// at the top of drive C:.
void PlaceProgram(MenuSetup& s, const std::string& program) {
    // The search starts behind the drive and its backslash, so another backslash means a
    // directory. C:\MIRSANT.EXE has none and goes on to the move.
    if (program.find('\\', 3) != std::string::npos) return;
    for (const auto& name : s.List("MENU")) std::filesystem::rename(s.menuDir / name, s.root / name);
    // WrittenByteForByte tells the root layout by the missing MENU directory, so it has to go once
    // its files have moved.
    s.Remove("MENU");
}

class MenuEditorBatch : public ::testing::TestWithParam<BatchCase> {};

TEST_P(MenuEditorBatch, WrittenByteForByte) {
    const BatchCase& c = GetParam();
    MenuSetup s;
    s.programPath = c.program;
    PlaceProgram(s, c.program);
    // Must follow PlaceProgram, which decides whether MENU still exists. The settings then land
    // beside the program, where the batch file is read back too.
    const std::string dir = s.Exists("MENU") ? "MENU/" : "";
    s.Write(dir + "MIRSANT.CFG", c.settings);
    // The digit selects the slot before E and J lead to the batch file. Settle comes after each
    // key but the last, which gets a fixed wait.
    RunResult r = s.Run(AtMainLoop() + "key " + c.digit + "\n" + Settle() + "key E\n" + Settle() + "key J\n" +
                        "wait 3000\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(s.Read(dir + "M_EDIT.BAT"), c.batch);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Settings, MenuEditorBatch, ::testing::ValuesIn(kBatches),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the first 99 lines are read: an editor line in line 100 is not seen.
TEST(MenuEditorBatchLimits, LineHundredIsNotRead) {
    for (int comments : {98, 99}) {
        SCOPED_TRACE(comments);
        MenuSetup s;
        std::string cfg;
        for (int i = 0; i < comments; ++i) cfg += "# comment\r\n";
        s.Write("MENU/MIRSANT.CFG", cfg + "EDIT\r\n");
        RunResult r = s.Run(AtMainLoop() + "key E\n" + Settle() + "key J\nwait 3000\n");
        EXPECT_EQ(r.status, 3);
        const std::string paths = " C:\\MENU\\AUTOEXEC.001 C:\\MENU\\CONFIG.001 C:\\MENU\\MIRSANT.DAT\r\n";
        EXPECT_EQ(s.Read("MENU/M_EDIT.BAT"), (comments == 98 ? "EDIT" : "") + paths);
    }
}

// A disk without room for the batch file is the run-time error stop instead
// of exit code 3, and the screen stays in graphics.
TEST(MenuEditorBatchLimits, WriteFailureStops) {
    MenuSetup s;
    // Ten bytes free cannot hold even the first path of the batch line.
    s.extraOptions = {"--disk-free", "C=10"};
    RunResult r = s.Run(AtMainLoop() + "key E\n" + Settle() + "key J\nwait 3000\n");
    EXPECT_EQ(r.status, 101);
    // The search for mode 3 starts at the switch to mode 12, so an earlier text mode does not
    // count. The line feed in the pattern keeps longer mode numbers that begin with 3 from
    // matching.
    EXPECT_EQ(r.log.find("video-mode 3\n", r.log.find("video-mode 12")), std::string::npos);
}

}  // namespace
