/*
 * Runs FreeDOS in a QEMU child process and lets a test prepare its disks, drive it and look at it.
 * Disk images are filled and read with mtools through the shell, while no machine has them open.
 * Start forks QEMU and connects to its QMP socket; from then on keys, mouse, pictures and memory
 * reads go through Command, one request and one answer at a time. Pictures and memory come back as
 * files in the machine's own directory. Text on the screen is rebuilt from video memory, and
 * waiting is done by polling.
 */
#include "qemu_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace freedos {

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits up to timeoutMs for pid; true when it ended.
bool Reap(pid_t pid, int timeoutMs) {
    // The child is asked once even with a timeout of 0; 10000 ms gives 201 looks, 50 ms apart.
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
        Sleep(50);
    }
    return false;
}

// A binary PPM (P6, maxval 255) as QEMU's screendump writes it.
bool LoadPpm(const std::string& file, Picture& p) {
    FILE* f = fopen(file.c_str(), "rb");
    if (!f) return false;
    int w = 0, h = 0, max = 0;
    // fgetc takes the one whitespace byte after the 255; without it the pixels would be read
    // shifted by a byte.
    bool ok = fscanf(f, "P6 %d %d %d", &w, &h, &max) == 3 && max == 255 && w > 0 && h > 0 && fgetc(f) != EOF;
    if (ok) {
        p.width = w;
        p.height = h;
        p.rgb.assign(size_t(w) * h * 3, 0);
        ok = fread(p.rgb.data(), 1, p.rgb.size(), f) == p.rgb.size();
    }
    fclose(f);
    // A file cut short leaves an empty picture, not a half-filled one; Click relies on width 0 to
    // tell a failed shot.
    if (!ok) p = Picture();
    return ok;
}

// A DOS path as mtools takes it: "::MIRSANT/MENU.BAT".
std::string MtoolsPath(const std::string& dosName) {
    // mtools wants forward slashes, and "::" names the image given with -i: MIRSANT\MIRSANT.COM
    // becomes '::MIRSANT/MIRSANT.COM', quoted for the shell.
    std::string path = "::" + dosName;
    for (char& c : path)
        if (c == '\\') c = '/';
    return Quote(path);
}

bool IsReset(const std::string& event) {
    return event.find("\"event\": \"RESET\"") != std::string::npos || event.find("\"event\":\"RESET\"") != std::string::npos;
}

}  // namespace

std::string BootImage() { return MIRSANT_FREEDOS_IMAGE; }

// -1 stands for a command that did not exit by itself, for instance one killed by a signal, so
// comparing with 0 covers that too.
int Shell(const std::string& command) {
    int status = system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Inside single quotes the shell has no escape, so a quote closes the word, adds an escaped quote
// and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Each name is preceded by a space, so the result can follow "missing:" directly; empty means that
// everything is there.
std::string Missing(const std::vector<std::string>& files) {
    std::string missing;
    for (const char* tool : {"qemu-system-i386", "mcopy", "mtype", "mdir", "iconv"})
        if (!support::OnPath(tool)) missing += std::string(" ") + tool;
    if (!support::IsFile(BootImage())) missing += " " + BootImage();
    for (const std::string& f : files)
        if (!support::IsFile(f)) missing += " " + f;
    return missing;
}

// Members are initialised in the order of their declaration, so dir_ must be declared before image
// and image before target_.
FatImage::FatImage(const std::string& file) : image(dir_.File(file)), target_(image) {}

bool FatImage::Put(const std::string& hostFile, const std::string& dosName) const {
    return Shell("mcopy -o -i " + Quote(target_) + " " + Quote(hostFile) + " " + MtoolsPath(dosName) + " >/dev/null 2>&1") == 0;
}

bool FatImage::PutText(const std::string& dosName, const std::string& text) const {
    // DOS wants CR LF and code page 437; the converted bytes pass through put.tmp, which each call
    // writes anew.
    std::string bytes;
    for (char c : dosbox::Utf8ToCp437(text)) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    dir_.Write("put.tmp", bytes);
    return Put(dir_.File("put.tmp"), dosName);
}

bool FatImage::PutDirectory(const std::string& hostDir, const std::string& dosDir) const {
    // Only plain files are copied, not subdirectories. In an empty directory the pattern stays as
    // it is, fails the -f test, and the call still succeeds. The first failed copy ends the loop
    // with 1.
    return Shell("for f in " + Quote(hostDir) + "/*; do [ -f \"$f\" ] || continue; mcopy -o -i " + Quote(target_) +
                 " \"$f\" " + MtoolsPath(dosDir + "/") + " >/dev/null 2>&1 || exit 1; done") == 0;
}

bool FatImage::MakeDir(const std::string& dosName) const {
    return Shell("mmd -i " + Quote(target_) + " " + MtoolsPath(dosName) + " >/dev/null 2>&1") == 0;
}

// A file that is absent and one that is empty both give "".
std::string FatImage::Get(const std::string& dosName) const {
    std::remove(dir_.File("get.tmp").c_str());
    if (Shell("mcopy -n -i " + Quote(target_) + " " + MtoolsPath(dosName) + " " + Quote(dir_.File("get.tmp")) +
              " >/dev/null 2>&1") != 0)
        return "";
    return dir_.Read("get.tmp");
}

std::string FatImage::GetText(const std::string& dosName) const {
    std::string text;
    for (char c : dosbox::Cp437ToUtf8(Get(dosName)))
        if (c != '\r') text += c;
    return text;
}

Floppy::Floppy() : Floppy(BootImage()) {}

Floppy::Floppy(const std::string& source) : FatImage("floppy.img") {
    // The guest writes to a copy, so the source image stays as it was. The name must be the one
    // handed to FatImage, since image points there.
    dir_.CopyIn(source, "floppy.img");
    qemuDrive = {"-drive", "file=" + image + ",format=raw,if=floppy"};
}

Machine::Machine(const Floppy& floppy) { Start(floppy.qemuDrive, "a"); }

Machine::Machine(const FatImage& hardDisk, const Floppy& floppy) {
    std::vector<std::string> drives = hardDisk.qemuDrive;
    drives.insert(drives.end(), floppy.qemuDrive.begin(), floppy.qemuDrive.end());
    Start(drives, "c");
}

void Machine::Start(const std::vector<std::string>& drives, const std::string& boot) {
    std::string socketPath = dir_.File("qmp.sock");
    // 16 MB, the drives and a VGA (and the PC's own keyboard and PS/2
    // mouse), nothing else; software emulation.
    std::vector<std::string> argv = {"qemu-system-i386", "-accel", "tcg", "-m", "16", "-nodefaults", "-vga", "std",
                                     "-display", "none"};
    argv.insert(argv.end(), drives.begin(), drives.end());
    // With wait=off the guest boots without waiting for a client on the socket.
    for (const std::string& a : {std::string("-boot"), boot, std::string("-qmp"), "unix:" + socketPath + ",server=on,wait=off"})
        argv.push_back(a);
    qemu_ = fork();
    if (qemu_ == 0) {
        int log = open(dir_.File("qemu.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        std::vector<char*> args;
        // execvp takes writable pointers; they point into argv, which must not change from here
        // on.
        for (std::string& a : argv) args.push_back(&a[0]);
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // _exit keeps the child from running the test program's exit handlers and flushing its
        // copied stdio buffers. The parent notices the end in its connect loop.
        _exit(127);
    }
    if (qemu_ < 0) return;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
    // The socket appears only once QEMU has set it up, so connecting is tried up to 400 times, 50
    // ms apart.
    for (int waited = 0; waited < 20000 && qmp_ < 0; waited += 50) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            qmp_ = fd;
            break;
        }
        close(fd);
        if (waitpid(qemu_, nullptr, WNOHANG) == qemu_) {
            // The child has been collected; with 0 here Stop will not signal a process id that may
            // belong to another by then.
            qemu_ = 0;
            return;
        }
        Sleep(50);
    }
    // The greeting, then the handshake that opens command mode.
    if (qmp_ >= 0 && Command("{\"execute\":\"qmp_capabilities\"}").find("\"return\"") == std::string::npos) {
        // Without the handshake QEMU takes no other command. At -1 every Command returns "" at
        // once, while the process is left for Stop to end.
        close(qmp_);
        qmp_ = -1;
    }
}

Machine::~Machine() { Stop(); }

// May be called again, as the destructor does after an explicit Stop. False means that nothing was
// running or that SIGTERM did not end QEMU within 10 s.
bool Machine::Stop() {
    if (qmp_ >= 0) close(qmp_);
    qmp_ = -1;
    if (qemu_ <= 0) return false;
    kill(qemu_, SIGTERM);
    bool ended = Reap(qemu_, 10000);
    if (!ended) {
        kill(qemu_, SIGKILL);
        waitpid(qemu_, nullptr, 0);
    }
    qemu_ = 0;
    return ended;
}

void Machine::Pause(int ms) { Sleep(ms); }

// One command, its answer line; events that come before it are counted.
// "" when QEMU does not answer within 20 s.
std::string Machine::Command(const std::string& json) {
    if (qmp_ < 0) return "";
    std::string out = json + "\n";
    // A QEMU that has gone must not take the test with it through SIGPIPE.
    if (send(qmp_, out.data(), out.size(), MSG_NOSIGNAL) != ssize_t(out.size())) return "";
    // Only polls that bring nothing use up the 20 s. Whatever follows the answer line, or an
    // unfinished line, stays in pending_ for the next call.
    for (int waited = 0; waited < 20000;) {
        size_t end;
        while ((end = pending_.find('\n')) != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (line.find("\"event\"") != std::string::npos) {
                if (IsReset(line)) ++resets_;
                continue;
            }
            if (line.find("\"QMP\"") != std::string::npos) continue;  // the greeting
            // An error reply is returned as well, so callers look for "return" to tell success.
            return line;
        }
        pollfd p{qmp_, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) {
            waited += 100;
            continue;
        }
        char buf[65536];
        ssize_t n = read(qmp_, buf, sizeof buf);
        if (n <= 0) return "";
        pending_.append(buf, size_t(n));
    }
    return "";
}

void Machine::Monitor(const std::string& command) {
    // The command is put into the JSON as it is, so it must hold no double quotes or backslashes.
    // Its outcome is dropped.
    Command("{\"execute\":\"human-monitor-command\",\"arguments\":{\"command-line\":\"" + command + "\"}}");
}

void Machine::Key(const std::string& name) { Monitor("sendkey " + name); }

void Machine::Type(const std::string& text) {
    static const struct {
        char c;
        const char* key;
    } others[] = {{' ', "spc"}, {':', "shift-semicolon"}, {'\\', "backslash"}, {'.', "dot"}, {'-', "minus"}, {'\n', "ret"}};
    for (char c : text) {
        std::string key;
        // Names follow the US keyboard: "A:" is sent as shift-a, then shift-semicolon.
        if (c >= 'A' && c <= 'Z') key = std::string("shift-") + char(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) key = std::string(1, c);
        for (const auto& o : others)
            if (o.c == c) key = o.key;
        if (key.empty())
            ADD_FAILURE() << "no key for " << c;
        else
            Key(key);
    }
}

// QEMU queues a few PS/2 packets and keeps the rest of a long move for the
// next mouse event, which a click would then carry: a long move goes in
// parts the guest takes one by one.
void Machine::MouseMove(int dx, int dy) {
    const int part = 100;
    do {
        // A move of (250, -30) goes as (100, -30), (100, 0) and (50, 0), with a pause between
        // parts but none after the last.
        int x = std::max(-part, std::min(part, dx)), y = std::max(-part, std::min(part, dy));
        Monitor("mouse_move " + std::to_string(x) + " " + std::to_string(y));
        dx -= x;
        dy -= y;
        if (dx || dy) Pause(30);
    } while (dx || dy);
}

void Machine::MouseButtons(int held) { Monitor("mouse_button " + std::to_string(held)); }

// Held until the screen answers the press (a pointer hidden, a button drawn
// pressed, an entry selected), however long a busy host keeps the guest
// waiting: QEMU would otherwise hand it press and release at once, and a
// guest that polls the buttons would never see the press.
void Machine::Click() {
    const Picture before = Screenshot();
    MouseButtons(1);
    auto anywhere = [](int, int, void*) { return false; };
    for (int waited = 0; waited < clickHoldMs; waited += 100) {
        Pause(100);
        const Picture now = Screenshot();
        // A failed screenshot has width 0 and must not pass for an answer of the screen, or the
        // button would be released too early.
        if (now.width && !Same(now, before, anywhere, nullptr)) break;
    }
    MouseButtons(0);
}

Picture Machine::Screenshot() {
    Picture p;
    std::string file = dir_.File("screen.ppm");
    // An old file must not be loaded as the new picture.
    std::remove(file.c_str());
    if (Command("{\"execute\":\"screendump\",\"arguments\":{\"filename\":\"" + file + "\"}}").find("\"return\"") !=
        std::string::npos)
        LoadPpm(file, p);
    return p;
}

bool Machine::Same(const Picture& a, const Picture& b, bool (*ignore)(int, int, void*), void* context) {
    if (a.width != b.width || a.height != b.height) return false;
    // ignore is asked only about pixels that differ; two empty pictures count as the same.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y) && !ignore(x, y, context)) return false;
    return true;
}

// The address is physical, segment times 16 plus offset: B800:0000 is 0xB8000.
std::string Machine::Memory(unsigned address, unsigned size) {
    std::string file = dir_.File("memory.bin");
    std::remove(file.c_str());
    if (Command("{\"execute\":\"pmemsave\",\"arguments\":{\"val\":" + std::to_string(address) + ",\"size\":" +
                std::to_string(size) + ",\"filename\":\"" + file + "\"}}")
            .find("\"return\"") == std::string::npos)
        return "";
    return dir_.Read("memory.bin");
}

int Machine::VideoMode() {
    // The BIOS keeps the current video mode in the byte at 0040:0049, which is 0x449.
    std::string b = Memory(0x449, 1);
    return b.size() == 1 ? int(static_cast<unsigned char>(b[0])) : -1;
}

std::vector<std::string> Machine::TextScreen() {
    int mode = VideoMode();
    // Outside the 80-column text modes the result is empty, so a caller that polls simply looks
    // again.
    if (mode != 2 && mode != 3) return {};
    // B800:0000, 80x25 cells of character and attribute.
    std::string cells = Memory(0xB8000, 4000);
    if (cells.size() != 4000) return {};
    // SCRDUMP.COM's layout, so that both are read alike.
    static const char hex[] = "0123456789ABCDEF";
    std::string dump;
    for (int row = 0; row < 25; ++row) {
        // Characters lie at even offsets and attributes right after them: row 1, column 2 is at
        // 164, its attribute at 165. An attribute 0x1F is written below as "1F".
        for (int col = 0; col < 80; ++col) dump += cells[size_t(2 * (row * 80 + col))];
        dump += "\r\n";
    }
    dump += "\r\n";
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            unsigned char a = static_cast<unsigned char>(cells[size_t(2 * (row * 80 + col) + 1)]);
            dump += hex[a >> 4];
            dump += hex[a & 15];
        }
        dump += "\r\n";
    }
    dir_.Write("text.dump", dump);
    return dosbox::DosScreen(dir_, "text.dump");
}

bool Machine::TextShown(const std::string& text, int timeoutMs) {
    // Only the pauses are counted, so the time for the memory dumps comes on top. The text must
    // stand within one row.
    for (int waited = 0; waited < timeoutMs; waited += 300) {
        std::vector<std::string> screen = TextScreen();
        for (size_t i = 0; i < screen.size() && i < 25; ++i)
            if (screen[i].find(text) != std::string::npos) return true;
        Pause(300);
    }
    return false;
}

std::string Machine::ScreenText() {
    std::string text;
    for (const std::string& line : TextScreen()) text += line + "\n";
    return text;
}

int Machine::Resets() {
    // The answer does not matter: the command makes Command read the waiting events, among them
    // any RESET that came since the last one.
    Command("{\"execute\":\"query-status\"}");
    return resets_;
}

bool Machine::RestartSeen(int count, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 200) {
        // count is held against the running total, not against the resets since this call.
        if (Resets() >= count) return true;
        Pause(200);
    }
    return false;
}

}  // namespace freedos
