#include "harness.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rel {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

Tree Snapshot(const fs::path& dir) {
    Tree t;
    if (!fs::exists(dir)) return t;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string key = fs::relative(e.path(), dir).string();
        t[key] = e.is_directory() ? "<dir>" : ReadFile(e.path());
    }
    return t;
}

fs::path DemoRoot() { return DEMO_DIR; }

Session::Session() {
    std::string base = (fs::temp_directory_path() / "reliability.XXXXXX").string();
    std::vector<char> name(base.begin(), base.end());
    name.push_back(0);
    if (!mkdtemp(name.data())) std::abort();
    top = name.data();
    root = top / "C";
    program = root / "MIRSANT";
    outside = top / "outside";
    work = top / "work";
    fs::copy(DemoRoot(), root, fs::copy_options::recursive);
    WriteFile(outside / "AUTOEXEC.BAT", "REM outside the mount\r\n");
    WriteFile(outside / "CONFIG.SYS", "FILES=99\r\n");
    fs::create_directories(work);
}

Session::~Session() {
    if (std::getenv("RELIABILITY_KEEP")) return;
    // A test may have made files read-only; removal needs the directories writable only.
    std::error_code ec;
    fs::remove_all(top, ec);
}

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
    const fs::path scriptFile = work / "script", dump = work / "dump", log = work / "log", shot = work / "exit.png";
    WriteFile(scriptFile, script);
    fs::remove(dump);
    fs::remove(log);
    fs::remove(shot);
    std::vector<std::string> args = {std::string(MIRSANT_HOST_BIN) + "/mirsant",
                                     "--headless",
                                     "--no-mouse",
                                     "--drive", "C=" + root.string(),
                                     "--program", "C:\\MIRSANT\\MIRSANT.EXE",
                                     "--clock", "2026-03-04 10:15:00",
                                     "--script", scriptFile.string(),
                                     "--text-dump", dump.string(),
                                     "--log", log.string(),
                                     "--screenshot", shot.string(),
                                     "--max-time", std::to_string(maxTime)};
    for (auto& o : options) args.push_back(o);
    // A forked child's peak memory counts the parent's pages until exec, so
    // the peak is taken by /usr/bin/time, whose own child starts small.
    const fs::path rssFile = work / "rss";
    fs::remove(rssFile);
    const bool timed = access("/usr/bin/time", X_OK) == 0;
    if (timed) args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", rssFile.string()});
    // The command line goes in as one word: the machine joins words with
    // single blanks, and a target may hold anything.
    if (!commandLine.empty()) args.push_back(commandLine);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(work.c_str()) != 0) _exit(126);
        alarm(300);  // a hung run dies of SIGALRM and shows as a signal
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Outcome o;
    int status = 0;
    struct rusage use {};
    wait4(child, &status, 0, &use);
    o.signalled = WIFSIGNALED(status);
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    o.peakRssKb = use.ru_maxrss;
    if (timed) {
        // The last line is the figure; a line before it may say how the
        // command ended ("Command terminated by signal 11").
        const std::string report = ReadFile(rssFile);
        if (report.find("terminated by signal") != std::string::npos) o.signalled = true;
        const size_t lastLine = report.find_last_of('\n', report.size() >= 2 ? report.size() - 2 : 0);
        o.peakRssKb = std::atol(report.c_str() + (lastLine == std::string::npos ? 0 : lastLine + 1));
    }
    o.dump = ReadFile(dump);
    o.log = ReadFile(log);
    return o;
}

Picture Session::ExitShot() const {
    Picture p;
    p.Load(work / "exit.png");
    return p;
}

std::vector<std::string> Outcome::Rows() const {
    std::vector<std::string> rows;
    std::istringstream in(dump);
    for (std::string line; rows.size() < 25 && std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        rows.push_back(line);
    }
    return rows;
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

std::string DosCopy(const std::string& source) {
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
