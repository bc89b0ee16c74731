// Bad input: every data file and a configuration file missing, empty, a
// directory, noise, 10 MB, with CR-only or LF-only line ends, or a Ctrl-Z
// first; command lines of 127 characters and targets of every shape. No run
// crashes; each gives the message or behaviour the file's rules give, and no
// run writes outside the mount.
#include <gtest/gtest.h>

#include <algorithm>

#include "faults.h"
#include "harness.h"

using namespace rel;

namespace {

enum class Shape { Missing, Empty, Directory, Noise, TenMegabytes, CrOnly, LfOnly, CtrlZFirst };
const char* const kShapeNames[] = {"Missing", "Empty", "Directory", "Noise", "TenMegabytes", "CrOnly", "LfOnly",
                                   "CtrlZFirst"};

// Bytes of every value, reproducible.
std::string Noise(size_t n, uint32_t seed) {
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        s += char(seed >> 16);
    }
    return s;
}

std::string TenLines(const std::string& end) {
    std::string s;
    for (int k = 1; k <= 10; ++k) s += "Name " + std::to_string(k) + end;
    return s;
}

// A file's bytes for a shape; the directory and missing shapes have none.
std::string Bytes(const std::string& file, Shape shape) {
    const bool list = file == "MIRSANT.DAT", settings = file == "MIRSANT.CFG", images = file == "MIRSANT.BLD";
    const std::string demo = ReadFile(DemoRoot() / "MIRSANT" / file);
    switch (shape) {
        case Shape::Noise: return Noise(4096, uint32_t(file.size() * 7 + file[0]));
        case Shape::TenMegabytes:
            if (images) return demo + std::string(10 << 20, '\x55');  // bytes after the eighth block
            if (settings) {
                // Setting lines of 300 characters; only 99 lines are looked at.
                std::string s;
                while (s.size() < (10u << 20)) s += std::string(300, 'E') + "\r\n";
                return s;
            }
            {
                std::string s;
                for (int n = 0; s.size() < (10u << 20); ++n) s += "Zeile " + std::to_string(n) + std::string(70, '.') + "\r\n";
                return s;
            }
        case Shape::CrOnly: return list ? TenLines("\r") : settings ? "EDIT\rX\r-\r" : images ? std::string(64, '\r') : "ECHO A\rECHO B\r";
        case Shape::LfOnly: return list ? TenLines("\n") : settings ? "EDIT\nX\n-\n" : images ? std::string(64, '\n') : "ECHO A\nECHO B\n";
        case Shape::CtrlZFirst: return "\x1A" + demo;
        default: return "";
    }
}

// What the image reader makes of a file: refused (a count larger than its
// buffer), cut short (the read stop 100), or all eight blocks read.
enum class Images { Refused, Short, Read };
Images ReadImages(const std::string& b) {
    const size_t capacity[8] = {600, 600, 600, 600, 600, 600, 6000, 2500};
    size_t at = 0;
    for (size_t k = 0; k < 8; ++k) {
        if (at + 2 > b.size()) return Images::Short;
        const size_t count = uint8_t(b[at]) | size_t(uint8_t(b[at + 1])) << 8;
        if (count > capacity[k]) return Images::Refused;
        at += 2 + count;
        if (at > b.size()) return Images::Short;
    }
    return Images::Read;
}

// The lines a text reader sees.
size_t LineCount(const std::string& b) {
    const std::string c = ReaderLines(b);
    size_t n = 0;
    for (size_t i = 0; i + 1 < c.size(); ++i) n += c[i] == '\r' && c[i + 1] == '\n';
    return n;
}

struct InputCase {
    std::string file;  // in C:\MIRSANT
    Shape shape;
    std::string name;
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

std::vector<InputCase> AllInputs() {
    std::vector<InputCase> v;
    for (const char* f : {"MIRSANT.DAT", "MIRSANT.CFG", "MIRSANT.BLD", "AUTOEXEC.004"})
        for (int k = 0; k < 8; ++k) {
            std::string n = f;
            n.erase(n.find('.'), 1);
            v.push_back({f, Shape(k), n + "_" + kShapeNames[k]});
        }
    return v;
}

const std::string kProblem = "Problem mit der Datei: C:\\MIRSANT\\";

// The editor batch file for slot 1 from a settings file: the first setting
// line of the first 99 is the editor call, the third decides the form; each
// line is cut at 255 characters.
std::string EditBatchFor(const std::string& settings) {
    std::vector<std::string> lines;
    const std::string text = ReaderLines(settings);
    for (size_t at = 0, n = 0; at < text.size() && n < 99; ++n) {
        const size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.empty() || line[0] != '#') lines.push_back(line);
    }
    lines.resize(std::max<size_t>(lines.size(), 3));
    const bool perFile = !lines[2].empty() && (lines[2][0] == 'X' || lines[2][0] == 'x');
    const std::string p = " C:\\MIRSANT\\";
    auto cut = [](std::string l) { return l.substr(0, 255) + "\r\n"; };
    if (perFile)
        return cut(lines[0] + p + "AUTOEXEC.001") + cut(lines[0] + p + "CONFIG.001") + cut(lines[0] + p + "MIRSANT.DAT");
    return cut(lines[0] + p + "AUTOEXEC.001" + p + "CONFIG.001" + p + "MIRSANT.DAT");
}

class BadInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(BadInput, NoCrashAndTheFileRulesHold) {
    const InputCase& c = GetParam();
    Session s;
    const fs::path file = s.program / c.file;
    fs::remove(file);
    if (c.shape == Shape::Directory) WriteFile(file / "INSIDE", "x");
    const std::string bytes = Bytes(c.file, c.shape);
    if (c.shape != Shape::Missing && c.shape != Shape::Directory) WriteFile(file, bytes);
    const bool copies = c.file == "AUTOEXEC.004", settings = c.file == "MIRSANT.CFG";
    const Tree before = s.State();
    const Outcome o = s.Run(copies ? SwitchTo('4') : settings ? Editor() : AtMainLoop());
    ASSERT_FALSE(o.signalled) << "status " << o.status;
    EXPECT_LT(o.peakRssKb, 64 * 1024) << "the file is held in memory";

    // What the run should end with: a fatal error's sentence (exit 97), a
    // run-time error stop, or the menu still running at --max-time (124) or
    // the editor's exit 3.
    std::string message;
    int status = copies ? 124 : settings ? 3 : 124;
    if (c.shape == Shape::Missing) {
        message = kProblem + c.file;
        status = 97;
    } else if (c.shape == Shape::Directory && !copies) {
        message = "Runtime error 5";
        status = 5;
    } else if (c.file == "MIRSANT.DAT" && LineCount(bytes) < 10) {
        message = "Fehler in Liste der Datei MIRSANT.DAT";
        status = 97;
    } else if (c.file == "MIRSANT.BLD" && ReadImages(bytes) == Images::Refused) {
        message = kProblem + c.file;
        status = 97;
    } else if (c.file == "MIRSANT.BLD" && ReadImages(bytes) == Images::Short) {
        message = "Runtime error 100";
        status = 100;
    }
    if (copies && c.shape == Shape::Directory) status = 5;  // passes the start-up check, fails when copied
    EXPECT_EQ(o.status, status);
    if (!message.empty()) EXPECT_TRUE(o.ShowsRow(message)) << o.dump;
    if (status == 97) EXPECT_TRUE(o.ShowsRow("Mirsant hat einen Fehler festgestellt!")) << o.dump;

    Tree after = s.State();
    Tree expected = before;
    if (copies && status == 124) {
        expected["C/AUTOEXEC.BAT"] = bytes;
        expected["C/CONFIG.SYS"] = ReadFile(s.program / "CONFIG.004");
    }
    if (settings && status == 3) expected["C/MIRSANT/M_EDIT.BAT"] = EditBatchFor(bytes);
    ExpectSameTree(expected, after);
}

INSTANTIATE_TEST_SUITE_P(Files, BadInput, ::testing::ValuesIn(AllInputs()),
                         [](const auto& info) { return info.param.name; });

// Targets of every shape: where the start files land (relative to the top
// directory, empty when the copy must fail), the exit code. A target DOS does
// not find stops the start with its message (97) before anything is touched;
// one found but refused stops the copy. Old files stay whole, and nothing is
// written outside the mounts.
struct TargetCase {
    const char* name;
    std::string commandLine;
    std::vector<std::string> options;  // "@" is replaced by the top directory
    std::string lands;                 // directory of the copies below top, "" none
    int status;
    int error = 0;        // the stop's number when the copy fails
    std::string missing;  // the start-up's message for a target not found
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

const std::string k127 = "C:\\" + std::string(124, 'A');
const std::string kNoDirectory = "Zielverzeichnis nicht gefunden: ";

const TargetCase kTargets[] = {
    {"Default", "", {}, "C", 124},
    {"LowerCaseDrive", "c:", {}, "C", 124},
    {"OtherDriveMounted", "a:", {"--drive", "A=@/A"}, "A", 124},
    {"OtherDriveNotMounted", "a:", {}, "", 97, 0, "Ziellaufwerk nicht gefunden: A:"},
    {"DirectoryOnOtherDrive", "d:\\boot", {"--drive", "D=@/D"}, "D/BOOT", 124},
    {"MissingDirectoryOnOtherDrive", "d:\\nope", {"--drive", "D=@/D"}, "", 97, 0, kNoDirectory + "D:\\NOPE"},
    {"DirectoryOnDriveNotMounted", "e:\\boot", {}, "", 97, 0, kNoDirectory + "E:\\BOOT"},
    {"BareDirectoryName", "BOOT", {}, "C/BOOT", 124},
    {"ParentOfTheRoot", "C:\\..\\..", {}, "C", 124},
    {"ParentsIntoOutside", "C:\\..\\..\\outside", {}, "", 97, 0, kNoDirectory + "C:\\..\\..\\OUTSIDE"},
    // The host machine does not follow a link out of its mount: not there.
    {"SymlinkOutOfTheMount", "C:\\LINK", {}, "", 97, 0, kNoDirectory + "C:\\LINK"},
    {"AFileAsDirectory", "C:\\MIRSANT\\MIRSANT.DAT", {}, "", 97, 0, kNoDirectory + "C:\\MIRSANT\\MIRSANT.DAT"},
    {"CommandLineOf127", k127, {}, "", 97, 0, kNoDirectory + k127},
    {"CommandLineLongerThan127", k127 + "BBBBBBBBBB", {}, "", 97, 0, kNoDirectory + k127},
    // Found, but its start file is a directory: the copy stops.
    {"StartFileIsADirectory", "C:\\BOX", {}, "", 5, 5},
    {"SecondWordIgnored", "d:\\boot c:\\mirsant", {"--drive", "D=@/D"}, "D/BOOT", 124},
};

// The fatal error's message from row 4 on, wrapped rows joined.
std::string Message(const Outcome& o) {
    const std::vector<std::string> rows = o.Rows();
    std::string text;
    for (size_t i = 3; i < rows.size(); ++i) {
        text += rows[i];
        if (rows[i].size() < 80) break;
    }
    return text;
}

class Targets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(Targets, CopiesThereOrStopsWithNothingOutside) {
    const TargetCase& c = GetParam();
    Session s;
    fs::create_directories(s.top / "A");
    fs::create_directories(s.top / "D" / "BOOT");
    fs::create_directories(s.root / "BOOT");
    fs::create_directories(s.root / "BOX" / "AUTOEXEC.BAT");
    fs::create_directory_symlink(s.outside, s.root / "LINK");
    s.commandLine = c.commandLine;
    for (std::string o : c.options) {
        if (o.find('@') != std::string::npos) o.replace(o.find('@'), 1, s.top.string());
        s.options.push_back(o);
    }
    Tree before;
    for (auto& [k, v] : Snapshot(s.top))
        if (k.rfind("work", 0) != 0) before[k] = v;
    const Outcome o = s.Run(SwitchTo('4'));
    ASSERT_FALSE(o.signalled) << "status " << o.status;
    EXPECT_EQ(o.status, c.status);
    Tree expected = before;
    if (!c.lands.empty()) {
        expected[c.lands + "/AUTOEXEC.BAT"] = ReadFile(s.program / "AUTOEXEC.004");
        expected[c.lands + "/CONFIG.SYS"] = ReadFile(s.program / "CONFIG.004");
    } else if (c.status == 97) {
        EXPECT_EQ(Message(o), c.missing) << o.dump;
        EXPECT_EQ(o.log.find("video-mode 12"), std::string::npos) << "graphics started";
    } else {
        EXPECT_EQ(TopRowCells(s.ExitShot()), int(("Runtime error " + std::to_string(c.error)).size()));
    }
    Tree after;
    for (auto& [k, v] : Snapshot(s.top))
        if (k.rfind("work", 0) != 0) after[k] = v;
    ExpectSameTree(expected, after);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Targets, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// Program paths of every shape as DOS might pass them: too long for a text,
// without a directory, a drive alone, unmounted. The data files are then
// not found (the fatal error, exit 97) or found; never a crash, nothing
// written.
struct ProgramCase {
    const char* name;
    std::string path;
    int status;
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

std::string Deep() {
    std::string p = "C:\\";
    for (int i = 0; i < 30; ++i) p += "ABCDEFGH\\";
    return p + "MIRSANT.EXE";
}

const ProgramCase kPrograms[] = {
    {"LongerThanAText", Deep(), 97},
    {"OneNameOf300", "C:\\" + std::string(300, 'x'), 97},
    {"NoBackslash", "MIRSANT.EXE", 97},
    {"DriveAndNameOnly", "C:MIRSANT.EXE", 97},
    {"RootOnly", "C:\\", 97},
    {"UnmountedDrive", "Z:\\X\\MIRSANT.EXE", 97},
    {"TrailingBackslash", "C:\\MIRSANT\\", 124},
};

class ProgramPaths : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramPaths, NoCrashNothingWritten) {
    Session s;
    s.options = {"--program", GetParam().path};  // the last --program counts
    const Tree before = s.State();
    const Outcome o = s.Run(AtMainLoop());
    ASSERT_FALSE(o.signalled) << "status " << o.status;
    EXPECT_EQ(o.status, GetParam().status);
    if (GetParam().status == 97) EXPECT_TRUE(o.ShowsRow("Mirsant hat einen Fehler festgestellt!")) << o.dump;
    ExpectSameTree(before, s.State());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ProgramPaths, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
