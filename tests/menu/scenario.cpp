/*
 * Builds a throwaway drive, runs the host program on it and turns what it leaves into values a
 * test can check. Constructing a MenuSetup writes the complete fixture; a test then alters files
 * or public settings before Run, which reads those settings at the call. Shot loads pictures from
 * the work directory, so it comes after Run, and the pixel probes judge the loaded picture by
 * exact colour.
 */
#include "scenario.h"

#include <algorithm>
#include <sstream>

#include "tests/support/files.h"
#include "tests/support/host_run.h"

namespace menutest {

const Rgb kBlack = Widen(0, 0, 0);
const Rgb kFace = Widen(42, 42, 42);
const Rgb kBackground = Widen(18, 34, 39);
const Rgb kWhite = Widen(63, 63, 63);
const Rgb kShadow = Widen(21, 21, 21);

std::string ImageBlock(int width, int height, int colour) {
    const int rowBytes = (width + 7) / 8;
    std::string image;
    auto put16 = [&](int v) {
        image += char(v & 0xFF);
        image += char((v >> 8) & 0xFF);
    };
    // Width and height are stored less one, low byte first, ahead of the pixels.
    put16(width - 1);
    put16(height - 1);
    for (int y = 0; y < height; ++y)
        for (int plane = 3; plane >= 0; --plane)
            for (int b = 0; b < rowBytes; ++b) {
                int bits = (colour >> plane & 1) ? 0xFF : 0;
                const int rest = width - b * 8;
                // Clears the padding bits right of the image in a last byte that is only partly
                // used: width 12 leaves rest 4 and the mask keeps 0xF0.
                if (rest < 8) bits &= 0xFF << (8 - rest);
                image += char(bits);
            }
    std::string block;
    // The length prefix counts the four size bytes too: 40 by 20 gives 4 + 20 * 4 * 5 = 404,
    // stored as 0x94 0x01. Two bytes limit an image to 65535.
    block += char(image.size() & 0xFF);
    block += char(image.size() >> 8);
    return block + image;
}

std::string StandardImages() {
    std::string bld;
    for (int k = 1; k <= 6; ++k) bld += ImageBlock(16, 16, 8 + k);  // colours 9..14
    bld += ImageBlock(40, 20, 2);
    bld += ImageBlock(24, 20, 5);
    return bld;
}

static std::string Ext(int k) {
    // Room for three digits and the terminator, so k must stay below 1000.
    char s[4];
    std::snprintf(s, sizeof s, "%03d", k);
    return s;
}

MenuSetup::MenuSetup() {
    root = top / "C";
    work = top / "work";
    menuDir = root / "MENU";
    fs::create_directories(menuDir);
    fs::create_directories(work);
    std::string list;
    for (int k = 1; k <= 10; ++k) list += "Konfiguration " + std::to_string(k) + "\r\n";
    Write("MENU/MIRSANT.DAT", list);
    Write("MENU/MIRSANT.CFG", "# Editor\r\nEDIT\r\nX\r\n-\r\n");
    Write("MENU/MIRSANT.BLD", StandardImages());
    for (int k = 1; k <= 10; ++k) {
        Write("MENU/AUTOEXEC." + Ext(k), "REM A " + Ext(k) + "\r\n");
        Write("MENU/CONFIG." + Ext(k), "FILES=" + Ext(k) + "\r\n");
    }
    Write("AUTOEXEC.BAT", "REM OLD\r\n");
    Write("CONFIG.SYS", "FILES=1\r\n");
}

void MenuSetup::Write(const fs::path& relative, const std::string& bytes) const {
    support::WriteFile(root / relative, bytes);
}

std::string MenuSetup::Read(const fs::path& relative) const { return support::ReadFile(root / relative); }
bool MenuSetup::Exists(const fs::path& relative) const { return fs::exists(root / relative); }
// Takes a directory with its contents; a path that does not exist is no error.
void MenuSetup::Remove(const fs::path& relative) const { fs::remove_all(root / relative); }

std::vector<std::string> MenuSetup::List(const fs::path& relative) const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(root / relative)) names.push_back(e.path().filename().string());
    // Directory iteration has no specified order, so sorting keeps comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}

RunResult MenuSetup::Run(const std::string& script, const std::string& exitShot) {
    support::HostRun run("mirsant", work, script);
    run.screenshot = exitShot;
    run.maxTime = maxTime;
    run.args = {"--drive", "C=" + root.string(), "--program", programPath, "--clock", clock};
    run.args.insert(run.args.end(), extraOptions.begin(), extraOptions.end());
    // The program's parameters go last, behind all machine options, and are split at blanks, so
    // none can contain one.
    std::istringstream words(commandLine);
    for (std::string w; words >> w;) run.args.push_back(w);
    const support::HostResult done = support::RunHeadless(run);
    RunResult result;
    result.status = done.status;
    result.log = done.log;
    result.textDump = done.textDump;
    return result;
}

Picture MenuSetup::Shot(const std::string& name) const {
    Picture p;
    p.Load(work / name);
    return p;
}

std::vector<std::string> RunResult::TextRows() const {
    return support::TrimmedRows(textDump);
}

std::string AtMainLoop() { return "wait 1500\n"; }
std::string Settle() { return "wait 600\n"; }

bool EntrySelected(const Picture& p, int n) { return p.At(20, 110 + 36 * (n - 1)) == kBlack; }
bool ButtonPressed(const Picture& p, int k) { return p.At(600, 38 + 72 * k) == kBlack; }  // top edge, right of any dialog
// This point lies in the gap between list and buttons, where only a dialog puts the face colour.
bool DialogOpen(const Picture& p) { return p.At(440, 200) == kFace; }

bool TextInRow(const Picture& p, int y, int x1, int x2) {
    // Eight pixel rows, both ends included: y 100 covers 96 to 103.
    for (int yy = y - 4; yy <= y + 3; ++yy)
        for (int x = x1; x <= x2; ++x)
            if (p.At(x, yy) == kBlack) return true;
    return false;
}

int SelectedEntry(const Picture& p) {
    int found = 0;
    for (int n = 1; n <= 10; ++n)
        if (EntrySelected(p, n)) {
            // A second hit gives 0, so a highlight left behind on the old entry fails a test
            // expecting a slot.
            if (found) return 0;
            found = n;
        }
    return found;
}

}  // namespace menutest
