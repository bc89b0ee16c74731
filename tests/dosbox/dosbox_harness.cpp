#include "dosbox_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iconv.h>
#include <sstream>
#include <thread>

#include "tests/support/host_run.h"

namespace dosbox {

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Starts argv with extra environment entries; the child's stdout and stderr
// go to logFile.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& logFile,
            int keepFd = -1) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& e : env) putenv(strdup(e.c_str()));
    int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log >= 0) {
        dup2(log, 1);
        dup2(log, 2);
    }
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

// Waits for pid up to timeoutMs; kills it when it is still running. True when
// it ended by itself.
bool WaitFor(pid_t pid, int timeoutMs) {
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        Sleep(50);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

// Whether the child has ended, leaving it to be reaped by WaitFor.
bool Ended(pid_t pid) {
    siginfo_t info{};
    return pid <= 0 || (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid);
}

std::string RunText(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// The conf for one run: drive C: on the run's directory, no sound, a VGA,
// screenshots into capture/ of the run's HOME.
std::string Config(const TempDir& drive, const std::string& captureDir, const std::string& floppy = "") {
    return "[sdl]\nfullscreen=false\noutput=surface\nautolock=true\n"
           "[render]\nframeskip=0\naspect=false\nscaler=none\n"
           "[dosbox]\nmachine=svga_s3\nmemsize=16\ncaptures=" +
           captureDir +
           "\n"
           "[cpu]\ncore=normal\ncycles=max\n"
           "[mixer]\nnosound=true\n"
           "[dos]\nkeyboardlayout=none\n"
           "[autoexec]\nmount c " +
           drive.path + "\n" + (floppy.empty() ? "" : "imgmount a " + floppy + " -t floppy\n") + "c:\nCALL C:\\RUN.BAT\nexit\n";
}

std::vector<std::string> DosboxArgs(const std::string& conf) {
    return {"dosbox", "-conf", conf, "-noconsole"};
}

}  // namespace

std::string ProgramCom(const std::string& name) { return std::string(MIRSANT_DOS_BIN_DIR) + "/" + name + ".COM"; }

std::string TestCom(const std::string& name) { return std::string(MIRSANT_DOS_BIN_DIR) + "/../testbin/" + name + ".COM"; }

std::string Missing(const std::vector<std::string>& files, bool interactive, bool floppy) {
    std::string missing;
    std::vector<std::string> tools = {"dosbox"};
    if (floppy) tools.insert(tools.end(), {"mformat", "mcopy", "mmd"});
    if (interactive) tools.insert(tools.end(), {"Xvfb", "xdotool"});
    for (const std::string& t : tools)
        if (!support::OnPath(t)) missing += " " + t;
    for (const std::string& f : files)
        if (!support::IsFile(f)) missing += " " + f;
    return missing;
}

void WriteRunBatch(const TempDir& drive, const std::vector<std::string>& commands) {
    // An earlier run's code on the same drive must not pass for this one's.
    std::remove(drive.File("RC.TXT").c_str());
    std::string bat = "@ECHO OFF\r\n";
    for (const std::string& c : commands) bat += c + "\r\n";
    // IF ERRORLEVEL n holds for every code >= n, so the tests go downwards.
    // Each jumps to its own ECHO: a redirection on an IF line would empty
    // the file even when the condition fails.
    for (int n = 255; n >= 1; --n) bat += "IF ERRORLEVEL " + std::to_string(n) + " GOTO C" + std::to_string(n) + "\r\n";
    for (int n = 0; n <= 255; ++n) bat += ":C" + std::to_string(n) + "\r\nECHO " + std::to_string(n) + "> C:\\RC.TXT\r\nGOTO DONE\r\n";
    bat += ":DONE\r\n";
    drive.Write("RUN.BAT", bat);
}

bool MakeFloppy(const std::string& image) {
    return system(("mformat -C -f 1440 -i '" + image + "' :: >/dev/null 2>&1").c_str()) == 0;
}

bool FloppyPut(const std::string& image, const std::string& hostFile, const std::string& dosName) {
    return system(("mcopy -o -i '" + image + "' '" + hostFile + "' ::" + dosName + " >/dev/null 2>&1").c_str()) == 0;
}

bool FloppyMkdir(const std::string& image, const std::string& dosName) {
    return system(("mmd -i '" + image + "' ::" + dosName + " >/dev/null 2>&1").c_str()) == 0;
}

std::string FloppyGet(const std::string& image, const std::string& dosName) {
    return RunText("mcopy -n -i '" + image + "' ::" + dosName + " - 2>/dev/null");
}

int RecordedExitCode(const TempDir& drive) {
    if (!drive.Exists("RC.TXT")) return -1;
    return atoi(drive.Read("RC.TXT").c_str());
}

int RunHeadless(const TempDir& drive, const std::vector<std::string>& commands, int timeoutSeconds, std::string* log,
                const std::string& floppy) {
    TempDir home;
    WriteRunBatch(drive, commands);
    home.Write("dosbox.conf", Config(drive, home.File("capture"), floppy));
    pid_t pid = Spawn(DosboxArgs(home.File("dosbox.conf")),
                      {"HOME=" + home.path, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, home.File("log"));
    bool ended = WaitFor(pid, timeoutSeconds * 1000);
    if (log) *log = home.Read("log");
    return ended ? RecordedExitCode(drive) : -2;
}

Session::Session(const TempDir& drive, const std::vector<std::string>& commands, const std::string& floppy)
    : drive_(drive) {
    WriteRunBatch(drive, commands);
    mkdir(home_.File("capture").c_str(), 0755);
    home_.Write("dosbox.conf", Config(drive, home_.File("capture"), floppy));

    // Xvfb picks a free display and writes its number to the pipe, and then
    // a line end in a write of its own: the pipe stays open until that has
    // come, since a server whose second write fails stops with a fatal
    // error, under the session's feet (side by side that happened within
    // seconds). A server that cannot be reached is tried again.
    for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) {
        int fds[2];
        if (pipe(fds) != 0) return;
        xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                      {}, home_.File("xvfb.log"), fds[1]);
        close(fds[1]);
        char number[16] = {};
        size_t got = 0;
        while (got < sizeof number - 1 && (got == 0 || number[got - 1] != '\n')) {
            const ssize_t more = read(fds[0], number + got, sizeof number - 1 - got);
            if (more <= 0) break;
            got += size_t(more);
        }
        close(fds[0]);
        char* end = number;
        long n = got > 0 ? strtol(number, &end, 10) : -1;
        std::string display = ":" + std::to_string(n);
        if (end != number && n >= 0 && !RunText("DISPLAY=" + display + " xdotool getdisplaygeometry 2>/dev/null").empty()) {
            display_ = display;
        } else {
            WaitFor(xvfb_, 1000);
            xvfb_ = 0;
            Sleep(200 * (attempt + 1));
        }
    }
    if (display_.empty()) return;

    dosbox_ = Spawn(DosboxArgs(home_.File("dosbox.conf")),
                    {"HOME=" + home_.path, "DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"}, home_.File("log"));
    std::string id = RunText("DISPLAY=" + display_ + " timeout 60 xdotool search --sync --onlyvisible --name DOSBox");
    window_ = strtoul(id.c_str(), nullptr, 10);
    if (window_) RunText("DISPLAY=" + display_ + " xdotool windowfocus " + std::to_string(window_));
    grab_ = std::make_unique<WindowGrab>(display_);
}

Session::~Session() {
    grab_.reset();  // before its server goes: Xlib ends the process on a lost connection
    if (dosbox_) WaitFor(dosbox_, 0);
    if (xvfb_) {
        kill(xvfb_, SIGTERM);
        WaitFor(xvfb_, 2000);
    }
}

void Session::Key(const std::string& name) {
    RunText("DISPLAY=" + display_ + " xdotool key --window " + std::to_string(window_) + " --clearmodifiers " + name);
}

bool Session::KeyAndWait(const std::string& name, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    Picture before, last, now;
    before.Load(Screenshot());  // a whole picture, or none when DOSBox is gone
    Key(name);
    bool changed = false;
    Clock::time_point lastChange = Clock::now();
    const Clock::time_point giveUp = lastChange + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < giveUp) {
        Sleep(200);
        std::string shot = Screenshot();
        if (shot.empty()) return true;  // DOSBox is gone: the program ended
        if (!now.Load(shot)) continue;
        const bool differs = now.width != before.width || now.rgb != before.rgb;
        const bool same = now.width == last.width && now.rgb == last.rgb;
        // Changed and then still for stillMs: a dialog that flushes the
        // keyboard when it closes (after its pressed button has shown for
        // half a second) or opens has done so.
        if (!same) lastChange = Clock::now();
        if (changed && same && Clock::now() - lastChange >= std::chrono::milliseconds(stillMs)) return true;
        changed = changed || differs;
        last = now;
    }
    return false;
}

void Session::Pause(int ms) { Sleep(ms); }

std::string Session::Screenshot() {
    // The window, not DOSBox's screenshot key: with scaler=none and no
    // aspect correction it holds the emulated screen pixel for pixel, and a
    // key reaches the program when a focus change falls between its Ctrl and
    // its F5 (DOSBox's window changes at every mode switch): the plain F5
    // then ended a WAITKEY or answered a question. Two pictures a moment
    // apart must agree, so that one taken while DOSBox was still putting a
    // frame on the window does not count; a screen that never holds still
    // (the insect) gives its last.
    if (!grab_ || !grab_->Connected()) return "";
    Picture last, now;
    bool got = false;
    for (int waited = 0; waited < screenshotMs && !Ended(dosbox_); waited += 20) {
        if (!grab_->Take(window_, now)) {
            got = false;
            Sleep(20);
            continue;
        }
        if (got && now.width == last.width && now.rgb == last.rgb) break;
        if (got && waited >= 1000) break;  // still moving: the last will do
        last = std::move(now);
        got = true;
        Sleep(20);
    }
    if (!got) return "";
    const std::string file = home_.File("capture/shot" + std::to_string(shots_++) + ".png");
    return last.Save(file) ? file : "";
}

int Session::Finish(int timeoutSeconds) {
    if (!dosbox_) return -1;
    bool ended = WaitFor(dosbox_, timeoutSeconds * 1000);
    dosbox_ = 0;
    return ended ? RecordedExitCode(drive_) : -1;
}

void Session::Kill() {
    if (!dosbox_) return;
    kill(dosbox_, SIGKILL);
    waitpid(dosbox_, nullptr, 0);
    dosbox_ = 0;
}

namespace {

std::string Recode(const std::string& bytes, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return bytes;
    std::string out(bytes.size() * 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* o = &out[0];
    size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::string Cp437ToUtf8(const std::string& bytes) { return Recode(bytes, "CP437", "UTF-8"); }

std::string Utf8ToCp437(const std::string& text) { return Recode(text, "UTF-8", "CP437"); }

std::vector<std::string> DosScreen(const TempDir& drive, const std::string& file) {
    // Line ends are 0D 0A in the file; CP437 13 and 10 never occur in a cell
    // the helpers write, so splitting first is safe.
    std::vector<std::string> lines;
    for (const std::string& l : support::Lines(drive.Read(file))) lines.push_back(Cp437ToUtf8(l));
    return lines;
}

int RunHost(const std::string& program, const std::vector<std::string>& options, const std::string& script,
            const TempDir& dir) {
    support::HostRun run(program, dir.path, script);
    run.captureOutput = true;
    run.args = {"--drive", "C=."};
    run.args.insert(run.args.end(), options.begin(), options.end());
    const support::HostResult done = support::RunHeadless(run);
    return done.signalled ? -1 : done.status;
}

std::vector<std::string> HostScreen(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& script, int* status, const TempDir* drive) {
    TempDir fresh;
    const TempDir& dir = drive ? *drive : fresh;
    const int s = RunHost(program, args, script, dir);
    if (status) *status = s;
    return support::Lines(dir.Read("dump"));
}

}  // namespace dosbox
