// Start-up: the title box, the data files and their error reports, the
// memory reservations, the leftover editor batch file.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include "scenario.h"
#include "tests/support/host_run.h"

using namespace menutest;

namespace {

int CountLines(const std::string& log, const std::string& event) {
    int n = 0;
    size_t at = 0;
    while ((at = log.find(" " + event + "\n", at)) != std::string::npos) {
        ++n;
        ++at;
    }
    return n;
}

// The title box is drawn in bright white on blue; the rest of each row keeps
// the normal attribute found at start.
TEST(MenuStartUp, TitleBoxOnTheTextScreen) {
    MenuSetup s;
    s.extraOptions = {"--screen-attr", "2A"};
    RunResult r = s.Run("wait 300\ntextdump title.txt\n");
    const std::vector<std::string> lines = support::Lines(support::ReadFile(s.work / "title.txt"));
    ASSERT_GE(lines.size(), 51u);
    auto trimmed = [&](int i) { return support::TrimRight(lines[size_t(i)]); };
    EXPECT_EQ(trimmed(0), "");
    EXPECT_EQ(trimmed(1), " ╔═════════════════════════════════╗");
    EXPECT_EQ(trimmed(2), " ║            Mirsant              ║");
    EXPECT_EQ(trimmed(3), " ║                                 ║");
    EXPECT_EQ(trimmed(4), " ║            Ver 1.2a             ║");
    EXPECT_EQ(trimmed(5), " ║                                 ║");
    EXPECT_EQ(trimmed(6), " ╚═════════════════════════════════╝");
    for (int row = 1; row <= 6; ++row) {
        std::string attrs = lines[26 + row];
        for (char& c : attrs) c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(attrs.substr(0, 2), "1F") << row;
        EXPECT_EQ(attrs.substr(72, 2), "1F") << row;    // column 37
        EXPECT_EQ(attrs.substr(74, 2), "2A") << row;    // column 38: normal again
    }
    EXPECT_TRUE(lines[26].substr(0, 2) == "2A" || lines[26].substr(0, 2) == "2a");  // the empty first row
}

struct DataFault {
    const char* name;
    void (*spoil)(MenuSetup&);
    const char* message;
    bool afterDeletion = false;  // found after the leftover batch file is removed
};
void PrintTo(const DataFault& c, std::ostream* os) { *os << c.name; }

// The program's own file on the drive, as DOS would have loaded it: some
// bytes sealed by the build's tool, then one of them changed when damaged.
void PutProgramFile(MenuSetup& s, bool damaged) {
    s.programPath = "C:\\MENU\\MIRSANT.COM";
    std::string bytes = "the bytes of a program file" + std::string(4, '\0');
    s.Write("MENU/MIRSANT.COM", bytes);
    const std::string seal = "'" MIRSANT_SEAL_TOOL "' '" + (s.menuDir / "MIRSANT.COM").string() + "'";
    ASSERT_EQ(std::system(seal.c_str()), 0) << seal;
    if (!damaged) return;
    bytes = s.Read("MENU/MIRSANT.COM");
    bytes[20] = char(bytes[20] ^ 0x20);
    s.Write("MENU/MIRSANT.COM", bytes);
}

const DataFault kDataFaults[] = {
    {"ProgramFileDamaged", [](MenuSetup& s) { PutProgramFile(s, true); },
     "Die Programmdatei C:\\MENU\\MIRSANT.COM ist beschädigt."},
    {"ListMissing", [](MenuSetup& s) { s.Remove("MENU/MIRSANT.DAT"); },
     "Problem mit der Datei: C:\\MENU\\MIRSANT.DAT"},
    {"SettingsMissing", [](MenuSetup& s) { s.Remove("MENU/MIRSANT.CFG"); },
     "Problem mit der Datei: C:\\MENU\\MIRSANT.CFG"},
    {"ImagesMissing", [](MenuSetup& s) { s.Remove("MENU/MIRSANT.BLD"); },
     "Problem mit der Datei: C:\\MENU\\MIRSANT.BLD"},
    {"NineLines", [](MenuSetup& s) { s.Write("MENU/MIRSANT.DAT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n"); },
     "Fehler in Liste der Datei MIRSANT.DAT"},
    {"EmptyList", [](MenuSetup& s) { s.Write("MENU/MIRSANT.DAT", ""); }, "Fehler in Liste der Datei MIRSANT.DAT"},
    {"LineFeedsOnly", [](MenuSetup& s) { s.Write("MENU/MIRSANT.DAT", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n"); },
     "Fehler in Liste der Datei MIRSANT.DAT"},
    {"CtrlZAtLineEight",
     [](MenuSetup& s) { s.Write("MENU/MIRSANT.DAT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n\x1A" "8\r\n9\r\n10\r\n"); },
     "Fehler in Liste der Datei MIRSANT.DAT"},
    {"IconTooLarge",
     [](MenuSetup& s) {
         std::string bld = StandardImages();
         const size_t first = 2 + 132;  // block 1 of 16 x 16 pixels
         bld = bld.substr(0, first) + "\x59\x02" + std::string(601, '\0') + bld.substr(2 * first);
         s.Write("MENU/MIRSANT.BLD", bld);
     },
     "Problem mit der Datei: C:\\MENU\\MIRSANT.BLD"},
    {"HeaderTooLarge",
     [](MenuSetup& s) {
         std::string bld;
         for (int k = 1; k <= 6; ++k) bld += ImageBlock(16, 16, 9);
         bld += ImageBlock(40, 20, 2);
         bld += std::string("\xC5\x09") + std::string(2501, '\0');  // 2501 bytes
         s.Write("MENU/MIRSANT.BLD", bld);
     },
     "Problem mit der Datei: C:\\MENU\\MIRSANT.BLD"},
    {"ConfigFileMissing", [](MenuSetup& s) { s.Remove("MENU/CONFIG.004"); },
     "Problem mit der Datei: C:\\MENU\\CONFIG.004", true},
    {"LastAutoexecMissing", [](MenuSetup& s) { s.Remove("MENU/AUTOEXEC.010"); },
     "Problem mit der Datei: C:\\MENU\\AUTOEXEC.010", true},
    {"NoGraphicsAdapter", [](MenuSetup& s) { s.extraOptions = {"--adapter", "none"}; },
     "Fehler bei der Graphikinitialisierung....", true},
    {"EgaOnly", [](MenuSetup& s) { s.extraOptions = {"--adapter", "ega"}; },
     "Fehler bei der Graphikinitialisierung....", true},
    {"DialogAreaShort", [](MenuSetup& s) { s.extraOptions = {"--heap", "38499"}; },
     "Nicht genug freier Speicher zur Verfügung.."},
    {"LastIconShort", [](MenuSetup& s) { s.extraOptions = {"--heap", "42099"}; },
     "Nicht genug freier Speicher zur Verfügung.."},
    // A target DOS does not find, before anything else is read.
    {"TargetDriveMissing", [](MenuSetup& s) { s.commandLine = "d:"; }, "Ziellaufwerk nicht gefunden: D:"},
    {"TargetDirectoryMissing", [](MenuSetup& s) { s.commandLine = "C:\\NOPE"; },
     "Zielverzeichnis nicht gefunden: C:\\NOPE"},
};

class MenuDataFault : public ::testing::TestWithParam<DataFault> {};

// Every fatal start-up error: three beeps, a cleared 80x25 text screen with
// the heading and the message, exit code 97 (a failure for the batch file,
// never the quit's 0), and graphics never started.
TEST_P(MenuDataFault, EndsInTheFatalErrorReport) {
    MenuSetup s;
    s.Write("MENU/M_EDIT.BAT", "OLD\r\n");
    GetParam().spoil(s);
    RunResult r = s.Run("");
    EXPECT_EQ(r.status, 97);
    const auto rows = r.TextRows();
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0], "");
    EXPECT_EQ(rows[1], "Mirsant hat einen Fehler festgestellt!");
    EXPECT_EQ(rows[2], "");
    EXPECT_EQ(rows[3], GetParam().message);
    EXPECT_EQ(rows[4], "");
    EXPECT_EQ(CountLines(r.log, "sound 280"), 3);
    EXPECT_EQ(CountLines(r.log, "nosound"), 3);
    EXPECT_EQ(r.log.find("video-mode 12"), std::string::npos);
    // A failing data file ends the start before the leftover is removed; a
    // missing configuration file is found after it.
    EXPECT_EQ(s.Exists("MENU/M_EDIT.BAT"), !GetParam().afterDeletion);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuDataFault, ::testing::ValuesIn(kDataFaults),
                         [](const auto& info) { return std::string(info.param.name); });

struct Accepted {
    const char* name;
    void (*prepare)(MenuSetup&);
};
void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name; }

const Accepted kAccepted[] = {
    {"SealedProgramFile", [](MenuSetup& s) { PutProgramFile(s, false); }},
    {"TenLinesWithoutLastLineEnd",
     [](MenuSetup& s) { s.Write("MENU/MIRSANT.DAT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10"); }},
    {"TwelveLinesAndEmptyAndBlankNames",
     [](MenuSetup& s) { s.Write("MENU/MIRSANT.DAT", "1\r\n2\r\n3\r\n\r\n5\r\n6\r\n7\r\n8\r\n9\r\n \r\n11\r\n12\r\n"); }},
    {"LongNamesOnTheirOwnLines",
     [](MenuSetup& s) {
         std::string list = std::string(300, 'A') + "\r\n";
         for (int k = 2; k <= 10; ++k) list += std::string(60, 'B') + "\r\n";
         s.Write("MENU/MIRSANT.DAT", list);
     }},
    {"ExactlyEnoughMemory", [](MenuSetup& s) { s.extraOptions = {"--heap", "42100"}; }},
    {"FullSizedImagesAndTrailingBytes",
     [](MenuSetup& s) {
         std::string bld;
         for (int k = 1; k <= 6; ++k) bld += ImageBlock(8, 149, 9);  // 4 + 149 * 4 = 600
         bld += ImageBlock(160, 37, 2) + ImageBlock(32, 156, 5);      // 2964, 2500
         s.Write("MENU/MIRSANT.BLD", bld + "trailing bytes");
     }},
    {"LeftoverBatchFileReadOnly",
     [](MenuSetup& s) {
         s.Write("MENU/M_EDIT.BAT", "OLD\r\n");
         s.extraOptions = {"--attrib", "C:\\MENU\\M_EDIT.BAT=RHS"};
     }},
};

class MenuAccepted : public ::testing::TestWithParam<Accepted> {};

// Set-ups that must reach the main screen: the run is still going when the
// time limit stops it, the screen shows the border and entry 1 selected, and
// no leftover editor batch file remains.
TEST_P(MenuAccepted, ReachesTheMainScreen) {
    MenuSetup s;
    s.maxTime = 3;
    GetParam().prepare(s);
    RunResult r = s.Run("", "exit.png");
    EXPECT_EQ(r.status, 124);
    Picture p = s.Shot("exit.png");
    ASSERT_EQ(p.width, 640);
    EXPECT_EQ(p.At(0, 0), kWhite);
    EXPECT_EQ(p.At(5, 100), kBackground);
    EXPECT_EQ(SelectedEntry(p), 1);
    EXPECT_FALSE(s.Exists("MENU/M_EDIT.BAT"));
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuAccepted, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

// A name is cut to 50 characters: the 51st character's cell stays empty.
TEST(MenuStartUp, NamesAreCutToFiftyCharacters) {
    MenuSetup s;
    s.maxTime = 3;
    std::string list;
    for (int k = 1; k <= 10; ++k) list += std::string(60, '\xDB') + "\r\n";  // full block glyph
    s.Write("MENU/MIRSANT.DAT", list);
    s.Run("", "exit.png");
    Picture p = s.Shot("exit.png");
    const int y = 110 + 36 + 17;  // text centre of entry 2 (raised)
    EXPECT_EQ(p.At(18 + 49 * 8 + 4, y), kBlack);   // character 50
    EXPECT_EQ(p.At(18 + 50 * 8 + 4, y), kFace);    // character 51 is not drawn
}

// A file cut off inside block 5 is a read error: the run-time error stop
// with the program's own number, before graphics starts.
TEST(MenuStartUp, ImageFileCutShortStops) {
    MenuSetup s;
    std::string bld = StandardImages();
    s.Write("MENU/MIRSANT.BLD", bld.substr(0, 4 * 134 + 50));
    RunResult r = s.Run("");
    EXPECT_EQ(r.status, 100);
    EXPECT_NE(r.textDump.find("Runtime error 100"), std::string::npos);
    EXPECT_EQ(r.log.find("video-mode 12"), std::string::npos);
}

// The start-up pause waits for one change of the clock second and no more:
// the virtual clock starts on a whole second, so graphics starts once that
// second has passed, not a second later.
TEST(MenuStartUp, PauseEndsAtTheNextClockSecond) {
    MenuSetup s;
    s.maxTime = 3;
    RunResult r = s.Run("");
    const size_t at = r.log.find(" video-mode 12\n");
    ASSERT_NE(at, std::string::npos) << r.log;
    const size_t start = r.log.rfind('\n', at);
    const long ms = std::stol(r.log.substr(start == std::string::npos ? 0 : start + 1));
    EXPECT_GE(ms, 1000);
    EXPECT_LT(ms, 1100);
}

}  // namespace
