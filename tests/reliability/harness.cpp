/*
 * Builds a throwaway drive, runs the host binary on it with a scripted set of keys, and gives
 * tests the means to judge what is left. A Session lays out its directories once; State taken
 * before and after Run then shows what the run changed, and several runs may follow one another on
 * the same drive. ExitShot reads the picture that the latest Run left in work. The free functions
 * supply script text, cut points and the expected form of text files.
 */
#include "harness.h"

#include "tests/support/host_run.h"

namespace rel {

// top already has its value here: its initializer reads scratch, so scratch must stay declared
// before it.
Session::Session() {
    root = top / "C";
    program = root / "MIRSANT";
    outside = top / "outside";
    work = top / "work";
    support::CopyDemo(root);
    WriteFile(outside / "AUTOEXEC.BAT", "REM outside the mount\r\n");
    WriteFile(outside / "CONFIG.SYS", "FILES=99\r\n");
    fs::create_directories(work);
}

// work is left out because the runs' own output goes there. A stray entry in top gets a key of its
// own, so a comparison with an earlier tree shows it.
Tree Session::State() const {
    Tree t;
    for (auto& [k, v] : Snapshot(root)) t["C/" + k] = v;
    for (auto& [k, v] : Snapshot(outside)) t["outside/" + k] = v;
    // Nothing may appear beside the mount either.
    for (auto& e : fs::directory_iterator(top)) {
        const std::string n = e.path().filename().string();
        if (n != "C" && n != "outside" && n != "work") t["top/" + n] = "<new>";
    }
    return t;
}

Outcome Session::Run(const std::string& script) {
    support::HostRun run("mirsant", work, script);
    run.screenshot = "exit.png";
    run.maxTime = maxTime;
    run.measureMemory = true;
    run.killAfterSeconds = 300;  // a hung run dies of SIGALRM and shows as a signal
    run.args = {"--no-mouse", "--drive", "C=" + root.string(), "--program", "C:\\MIRSANT\\MIRSANT.EXE",
                "--clock", "2026-03-04 10:15:00"};
    // The session's options follow the defaults so that a test can give --program again and
    // override the one above.
    run.args.insert(run.args.end(), options.begin(), options.end());
    // The command line goes in as one word: the machine joins words with
    // single blanks, and a target may hold anything.
    if (!commandLine.empty()) run.args.push_back(commandLine);
    const support::HostResult done = support::RunHeadless(run);
    Outcome o;
    o.status = done.status;
    o.signalled = done.signalled;
    o.peakRssKb = done.peakRssKb;
    o.dump = done.textDump;
    o.log = done.log;
    return o;
}

Picture Session::ExitShot() const {
    Picture p;
    p.Load(work / "exit.png");
    return p;
}

std::vector<std::string> Outcome::Rows() const {
    return support::TrimmedRows(dump);
}

bool Outcome::ShowsRow(const std::string& text) const {
    for (auto& r : Rows())
        if (r == text) return true;
    return false;
}

static bool White(const Picture& p, int x, int y) { return p.At(x, y) == menutest::kWhite; }

int TopRowCells(const Picture& p) {
    // The stop writes its cells on black; the menu has no black along the
    // bottom pixel row of its top character row.
    int cells = 0;
    // Only whole cells inside the picture count. "Runtime error 5" has 15 characters, so x 0 to
    // 119 must be black on row 7 and the result is 15.
    for (; cells * 8 + 7 < p.width; ++cells) {
        bool black = true;
        for (int x = cells * 8; x < cells * 8 + 8; ++x)
            if (!(p.At(x, 7) == menutest::kBlack)) black = false;
        if (!black) break;
    }
    // And some white text in them.
    bool text = false;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < cells * 8; ++x) text = text || White(p, x, y);
    return text ? cells : 0;
}

std::string AtMainLoop() { return "wait 2500\n"; }
std::string Settle() { return "wait 700\n"; }

std::string SwitchTo(char digit) {
    return AtMainLoop() + "key " + digit + "\n" + Settle() + "key Enter\n" + Settle() + "key J\n" + "wait 2000\n" +
           "key Enter\n" + Settle() + "wait 1000\n";
}

std::string Editor() { return AtMainLoop() + "key E\n" + Settle() + "key J\nwait 3000\n"; }

int CountCalls(const std::string& log) {
    int n = 0;
    for (size_t at = log.find(" file "); at != std::string::npos; at = log.find(" file ", at + 1)) ++n;
    return n;
}

namespace {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
const bool sampled = true;
#else
const bool sampled = false;
#endif
}  // namespace

// Under the sanitizers 40 calls give 1 to 16, 20 and 25 to 40, 33 points; up to 32 calls the two
// ends meet and none is skipped.
std::vector<int> CutPoints(int calls) {
    std::vector<int> points;
    for (int k = 1; k <= calls; ++k)
        if (!sampled || k <= 16 || k > calls - 16 || k % 5 == 0) points.push_back(k);
    return points;
}

const char* SampleNote() { return sampled ? " (a spread sample of the calls, under the sanitizers)" : ""; }

// Keys are taken relative to dir, so a tree from State, with its "C/" prefixes, does not fit here.
// Whatever dir held before is deleted.
void RestoreTree(const fs::path& dir, const Tree& t) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : t) {
        if (bytes == "<dir>") fs::create_directories(dir / name);
        else WriteFile(dir / name, bytes);
    }
}

// An LF without a CR before it is an ordinary character: "A\nB" is one line, while "A\rB" gives
// two. open marks a last line that has no CR, so text ending in CR gains no empty line and an
// empty source gives an empty result.
std::string ReaderLines(const std::string& source) {
    std::string out, line;
    bool open = false;
    for (size_t i = 0; i < source.size() && source[i] != 26; ++i) {
        if (source[i] == '\r') {
            out += line + "\r\n";
            line.clear();
            open = false;
            if (i + 1 < source.size() && source[i + 1] == '\n') ++i;
        } else {
            if (line.size() < 255) line += source[i];
            open = true;
        }
    }
    if (open) out += line + "\r\n";
    return out;
}

}  // namespace rel
