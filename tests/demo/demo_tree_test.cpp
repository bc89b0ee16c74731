// The demo set-up as built: a drive root with the program directory MIRSANT\,
// and the menu started on a copy of it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "bld_format.h"
#include "files.h"
#include "tests/support/host_run.h"
#include "tests/support/picture.h"

namespace {

const std::string kRoot = DEMO_DIR, kProgram = kRoot + "/MIRSANT";

std::string Extension(int n) {
    char s[4];
    std::snprintf(s, sizeof s, "%03d", n);
    return s;
}

// The lines of a DOS text file by the menu's rules: a line ends at CR, an LF
// right after it belongs to the line end, a Ctrl-Z ends the file.
std::vector<std::string> DosLines(const std::string& data) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < data.size() && data[i] != 26; i++) {
        if (data[i] == '\r') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (i + 1 < data.size() && data[i + 1] == '\n') i++;
        } else {
            line += data[i];
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

// Every line ended by CR LF, no lone CR or LF, no Ctrl-Z, no UTF-8 left over
// from the sources (the files are code page 437).
void ExpectDosText(const std::string& path) {
    SCOPED_TRACE(path);
    const std::string data = ReadAll(path);
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.substr(data.size() - 2), "\r\n");
    for (size_t i = 0; i < data.size(); i++) {
        const char before = i > 0 ? data[i - 1] : 0, after = i + 1 < data.size() ? data[i + 1] : 0;
        if (data[i] == '\r') {
            EXPECT_EQ(after, '\n') << "at " << i;
        }
        if (data[i] == '\n') {
            EXPECT_EQ(before, '\r') << "at " << i;
        }
        EXPECT_NE(data[i], 26) << "at " << i;
        EXPECT_NE(uint8_t(data[i]), 0xC3) << "UTF-8 at " << i;
    }
}

TEST(DemoTree, TwentyDistinctConfigurationFilesAndTheTargetsStartFiles) {
    for (const char* kind : {"AUTOEXEC.", "CONFIG."}) {
        std::set<std::string> contents;
        for (int n = 1; n <= 10; n++) {
            const std::string path = kProgram + "/" + kind + Extension(n);
            ASSERT_TRUE(Exists(path)) << path;
            ExpectDosText(path);
            contents.insert(ReadAll(path));
        }
        EXPECT_EQ(contents.size(), 10u) << kind << " files repeat";
        const std::string target = kRoot + (std::string(kind) == "CONFIG." ? "/CONFIG.SYS" : "/AUTOEXEC.BAT");
        ASSERT_TRUE(Exists(target)) << target;
        ExpectDosText(target);
        EXPECT_EQ(contents.count(ReadAll(target)), 0u) << target << " equals a configuration";
    }
}

TEST(DemoTree, ListFileNamesTenConfigurations) {
    const std::string path = kProgram + "/MIRSANT.DAT";
    ExpectDosText(path);
    const std::vector<std::string> lines = DosLines(ReadAll(path));
    ASSERT_GE(lines.size(), 10u);
    std::set<std::string> names;
    for (int n = 0; n < 10; n++) {
        EXPECT_FALSE(lines[n].empty()) << n + 1;
        EXPECT_LE(lines[n].size(), 50u) << lines[n];  // the list shows 50 characters
        names.insert(lines[n]);
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(lines[4], "Grafische Oberfl\x84" "che");  // CP437 umlaut
}

TEST(DemoTree, SettingsFileNamesTheEditorAndOneForm) {
    const std::string path = kProgram + "/MIRSANT.CFG";
    ExpectDosText(path);
    std::vector<std::string> settings;
    for (const std::string& line : DosLines(ReadAll(path)))
        if (line.empty() || line[0] != '#') settings.push_back(line);
    ASSERT_GE(settings.size(), 3u);
    EXPECT_NE(settings[0].find("EDIT"), std::string::npos) << settings[0];
    auto marked = [](const std::string& s) { return !s.empty() && (s[0] == 'X' || s[0] == 'x'); };
    EXPECT_NE(marked(settings[1]), marked(settings[2])) << "exactly one form is to be marked";
}

struct Place {
    int maxWidth, maxHeight;
};

// Where each image is drawn: icons on the command button (left of its caption
// at x 512, above its lower edge) and in the dialogs; header pictures inside
// the header panel, the first left of the second, the second left of the clock.
const Place kPlaces[bld::BlockCount] = {
    {42, 42}, {42, 42}, {42, 42}, {42, 42}, {42, 42}, {42, 42}, {204, 55}, {90, 61},
};

TEST(DemoTree, ImageFileHoldsEightImagesThatFitBuffersAndPlaces) {
    const std::string path = kProgram + "/MIRSANT.BLD";
    std::string out;
    EXPECT_EQ(Shell(std::string("'") + BLDTOOL + "' list " + path, out), 0) << out;
    const std::string data = ReadAll(path);
    std::vector<std::vector<uint8_t>> blocks;
    size_t trailing = 99;
    std::string error;
    ASSERT_TRUE(bld::SplitFile(std::vector<uint8_t>(data.begin(), data.end()), blocks, trailing, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(trailing, 0u);
    for (int i = 0; i < bld::BlockCount; i++) {
        SCOPED_TRACE(bld::Block(i).buffer);
        bld::Picture p;
        std::string warning;
        ASSERT_TRUE(bld::DecodeImage(blocks[i], p, error, warning)) << error;
        EXPECT_LE(p.width, kPlaces[i].maxWidth);
        EXPECT_LE(p.height, kPlaces[i].maxHeight);
        std::set<uint8_t> colours(p.pixels.begin(), p.pixels.end());
        EXPECT_GE(colours.size(), 3u) << "a picture, not a blank";
    }
}

// The menu's palette, 6-bit DAC values shown as 8-bit.
uint32_t MenuColour(int index) {
    static const uint8_t dac[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                       {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                       {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                       {63, 21, 21}, {63, 63, 21}, {18, 34, 39}, {63, 63, 63}};
    uint32_t rgb = 0;
    for (int c = 0; c < 3; c++) rgb = rgb << 8 | ((dac[index][c] << 2) | (dac[index][c] >> 4));
    return rgb;
}

// The menu on the copy as drive C:, without a mouse, for seconds of virtual
// time; a screenshot at the end when named.
support::HostResult RunMenu(const TempDir& copy, const TempDir& work, double seconds, const std::string& script,
                            const std::string& screenshot = "") {
    support::HostRun run("mirsant", work.path, script);
    run.screenshot = screenshot;
    run.maxTime = seconds;
    run.captureOutput = true;
    run.args = {"--no-mouse", "--drive", "C=" + copy.path, "--program", "C:\\MIRSANT\\MIRSANT.EXE", "C:"};
    return support::RunHeadless(run);
}

// The run the README's quick start makes: the menu on a copy of the tree,
// left running until --max-time; the main screen shows our pictures.
TEST(DemoTree, MenuStartsOnACopyAndShowsThePictures) {
    TempDir copy, work;
    support::CopyDemo(copy.path);
    const support::HostResult run = RunMenu(copy, work, 3, "", "main.png");
    ASSERT_EQ(run.status, 124) << run.output;  // still in the main loop when the time ran out
    support::Picture shot;
    ASSERT_TRUE(shot.Load(work / "main.png"));
    ASSERT_EQ(shot.width, 640);
    auto at = [&](int x, int y) { return shot.Pixel(x, y); };
    // Icon 1 on command button 1 at (470, 128), header pictures at (36, 26) and (240, 20).
    const struct {
        int block, x, y;
    } shown[] = {{0, 470, 128}, {4, 470, 416}, {6, 36, 26}, {7, 240, 20}};
    const std::string data = ReadAll(kProgram + "/MIRSANT.BLD");
    std::vector<std::vector<uint8_t>> blocks;
    size_t trailing;
    std::string error, warning;
    ASSERT_TRUE(bld::SplitFile(std::vector<uint8_t>(data.begin(), data.end()), blocks, trailing, error));
    for (const auto& s : shown) {
        SCOPED_TRACE(bld::Block(s.block).buffer);
        bld::Picture p;
        ASSERT_TRUE(bld::DecodeImage(blocks[s.block], p, error, warning));
        int wrong = 0;
        for (int y = 0; y < p.height; y++)
            for (int x = 0; x < p.width; x++)
                wrong += at(s.x + x, s.y + y) != MenuColour(p.pixels[y * p.width + x]);
        EXPECT_EQ(wrong, 0);
    }
    // The switch has not run: the target's start files are as built.
    EXPECT_EQ(ReadAll(copy.path + "/AUTOEXEC.BAT"), ReadAll(kRoot + "/AUTOEXEC.BAT"));
}

// Choosing "Netzwerk" and copying it: the target's start files become the
// demo's configuration 4 byte for byte, as DOS text files must allow.
TEST(DemoTree, SwitchingToConfigurationFourCopiesItsFilesUnchanged) {
    TempDir copy, work;
    support::CopyDemo(copy.path);
    const support::HostResult run =
        RunMenu(copy, work, 7, "wait 2500\nkey 4\nwait 300\nkey Enter\nwait 800\nkey J\nwait 1500\nkey Enter\n");
    ASSERT_EQ(run.status, 124) << run.output;
    EXPECT_EQ(ReadAll(copy.path + "/AUTOEXEC.BAT"), ReadAll(kProgram + "/AUTOEXEC.004"));
    EXPECT_EQ(ReadAll(copy.path + "/CONFIG.SYS"), ReadAll(kProgram + "/CONFIG.004"));
    EXPECT_NE(ReadAll(kRoot + "/AUTOEXEC.BAT"), ReadAll(kProgram + "/AUTOEXEC.004")) << "the built tree changed";
}

}  // namespace
