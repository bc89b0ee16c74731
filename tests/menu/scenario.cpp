#include "scenario.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace menutest {

Rgb Widen(int r6, int g6, int b6) {
    auto w = [](int v) { return (v << 2) | (v >> 4); };
    return {w(r6), w(g6), w(b6)};
}
const Rgb kBlack = Widen(0, 0, 0);
const Rgb kFace = Widen(42, 42, 42);
const Rgb kBackground = Widen(18, 34, 39);
const Rgb kWhite = Widen(63, 63, 63);
const Rgb kShadow = Widen(21, 21, 21);

bool Picture::Load(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    width = int(image.width);
    height = int(image.height);
    return true;
}

Rgb Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    const size_t i = (size_t(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::string ImageBlock(int width, int height, int colour) {
    const int rowBytes = (width + 7) / 8;
    std::string image;
    auto put16 = [&](int v) {
        image += char(v & 0xFF);
        image += char((v >> 8) & 0xFF);
    };
    put16(width - 1);
    put16(height - 1);
    for (int y = 0; y < height; ++y)
        for (int plane = 3; plane >= 0; --plane)
            for (int b = 0; b < rowBytes; ++b) {
                int bits = (colour >> plane & 1) ? 0xFF : 0;
                const int rest = width - b * 8;
                if (rest < 8) bits &= 0xFF << (8 - rest);
                image += char(bits);
            }
    std::string block;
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
    char s[4];
    std::snprintf(s, sizeof s, "%03d", k);
    return s;
}

MenuSetup::MenuSetup() {
    std::string base = (fs::temp_directory_path() / "menutest.XXXXXX").string();
    std::vector<char> name(base.begin(), base.end());
    name.push_back(0);
    if (!mkdtemp(name.data())) std::abort();
    fs::path top = name.data();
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

MenuSetup::~MenuSetup() {
    if (!std::getenv("MENUTEST_KEEP")) fs::remove_all(root.parent_path());
}

void MenuSetup::Write(const fs::path& relative, const std::string& bytes) const {
    fs::create_directories((root / relative).parent_path());
    std::ofstream out(root / relative, std::ios::binary | std::ios::trunc);
    out << bytes;
}

static std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string MenuSetup::Read(const fs::path& relative) const { return Slurp(root / relative); }
bool MenuSetup::Exists(const fs::path& relative) const { return fs::exists(root / relative); }
void MenuSetup::Remove(const fs::path& relative) const { fs::remove_all(root / relative); }

std::vector<std::string> MenuSetup::List(const fs::path& relative) const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(root / relative)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

RunResult MenuSetup::Run(const std::string& script, const std::string& exitShot) {
    const fs::path scriptFile = work / "script.txt", logFile = work / "log.txt", dumpFile = work / "dump.txt";
    {
        std::ofstream out(scriptFile, std::ios::trunc);
        out << script;
    }
    fs::remove(logFile);
    fs::remove(dumpFile);
    std::vector<std::string> args = {std::string(MIRSANT_HOST_BIN) + "/mirsant",
                                     "--headless",
                                     "--drive", "C=" + root.string(),
                                     "--program", programPath,
                                     "--clock", clock,
                                     "--script", scriptFile.string(),
                                     "--log", logFile.string(),
                                     "--text-dump", dumpFile.string(),
                                     "--max-time", std::to_string(maxTime)};
    if (!exitShot.empty()) {
        args.push_back("--screenshot");
        args.push_back((work / exitShot).string());
    }
    for (auto& o : extraOptions) args.push_back(o);
    std::istringstream words(commandLine);
    for (std::string w; words >> w;) args.push_back(w);

    RunResult result;
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(work.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.log = Slurp(logFile);
    result.textDump = Slurp(dumpFile);
    return result;
}

Picture MenuSetup::Shot(const std::string& name) const {
    Picture p;
    p.Load(work / name);
    return p;
}

std::vector<std::string> RunResult::TextRows() const {
    std::vector<std::string> rows;
    std::istringstream in(textDump);
    for (std::string line; rows.size() < 25 && std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        rows.push_back(line);
    }
    return rows;
}

std::string AtMainLoop() { return "wait 1500\n"; }
std::string Settle() { return "wait 600\n"; }

bool EntrySelected(const Picture& p, int n) { return p.At(20, 110 + 36 * (n - 1)) == kBlack; }
bool ButtonPressed(const Picture& p, int k) { return p.At(600, 38 + 72 * k) == kBlack; }  // top edge, right of any dialog
bool DialogOpen(const Picture& p) { return p.At(440, 200) == kFace; }

bool TextInRow(const Picture& p, int y, int x1, int x2) {
    for (int yy = y - 4; yy <= y + 3; ++yy)
        for (int x = x1; x <= x2; ++x)
            if (p.At(x, yy) == kBlack) return true;
    return false;
}

int SelectedEntry(const Picture& p) {
    int found = 0;
    for (int n = 1; n <= 10; ++n)
        if (EntrySelected(p, n)) {
            if (found) return 0;
            found = n;
        }
    return found;
}

}  // namespace menutest
