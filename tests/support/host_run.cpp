#include "tests/support/host_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "tests/support/files.h"

namespace support {

std::string HostProgram(const std::string& name) { return std::string(MIRSANT_HOST_BIN_DIR) + "/" + name; }

namespace {

// The last line of /usr/bin/time's report is the figure; a line before it
// may say how the command ended ("Command terminated by signal 11").
void ReadTimeReport(const std::string& report, HostResult& r) {
    // Under time the process waited for is time itself, so the program's own death by a signal is
    // taken from this text.
    if (report.find("terminated by signal") != std::string::npos) r.signalled = true;
    // The search starts before the final line end. In "Command terminated by signal 11\n5120\n"
    // (37 characters) it starts at 35 and finds the line end at 31, so the figure is read from 32.
    const size_t lastLine = report.find_last_of('\n', report.size() >= 2 ? report.size() - 2 : 0);
    r.peakRssKb = std::atol(report.c_str() + (lastLine == std::string::npos ? 0 : lastLine + 1));
}

// Waits for the child up to seconds (no limit when 0); true when it has
// ended. The limit is kept here, not by alarm() in the child, since a
// spawned child runs nothing of ours before its exec.
bool AwaitExit(pid_t child, int seconds) {
    if (seconds <= 0) return true;
    const int ms = seconds * 1000;
    // The system call itself: glibc 2.36's header lacks C++ linkage.
    const int fd = int(syscall(SYS_pidfd_open, child, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        int ready;
        while ((ready = poll(&p, 1, ms)) < 0 && errno == EINTR) {
        }
        close(fd);
        return ready > 0;
    }
    // A kernel without pidfds (before 5.3): look every few milliseconds.
    siginfo_t info{};
    for (int waited = 0; waited < ms; waited += 5) {
        info.si_pid = 0;
        if (waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

HostResult RunHeadless(const HostRun& run) {
    const fs::path script = run.dir / "script", dump = run.dir / "dump", log = run.dir / "log",
                   output = run.dir / "output", rss = run.dir / "rss";
    WriteFile(script, run.script);
    for (const fs::path& stale : {dump, log, output, rss}) fs::remove(stale);
    if (!run.screenshot.empty()) fs::remove(run.dir / run.screenshot);

    std::vector<std::string> argv = {run.program.find('/') == std::string::npos ? HostProgram(run.program)
                                                                                : run.program,
                                     "--headless", "--script", script.string(),
                                     "--text-dump", dump.string(), "--log", log.string()};
    if (!run.screenshot.empty()) argv.insert(argv.end(), {"--screenshot", (run.dir / run.screenshot).string()});
    if (run.maxTime > 0) argv.insert(argv.end(), {"--max-time", std::to_string(run.maxTime)});
    argv.insert(argv.end(), run.args.begin(), run.args.end());
    // A spawned child's peak memory counts this process's pages until its
    // exec, so the peak is taken by /usr/bin/time, whose own child starts
    // small.
    const bool timed = run.measureMemory && access("/usr/bin/time", X_OK) == 0;
    if (timed) argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", rss.string()});

    // posix_spawn rather than fork: the child shares this process's memory
    // until its exec instead of copying its page tables, which for a test
    // process under AddressSanitizer (shadow memory, quarantine) cost more
    // than many a run itself.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (run.quiet || run.captureOutput) {
        posix_spawn_file_actions_addopen(&actions, 1, run.captureOutput ? output.c_str() : "/dev/null",
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (run.captureOutput) posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    posix_spawn_file_actions_addchdir_np(&actions, run.dir.c_str());
    // With a time limit the run gets a process group of its own, so that the
    // alarm reaches the program under /usr/bin/time too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (run.killAfterSeconds > 0) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    std::vector<char*> words;
    for (const std::string& a : argv) words.push_back(const_cast<char*>(a.c_str()));
    words.push_back(nullptr);
    pid_t child = 0;
    const int failed = posix_spawn(&child, words[0], &actions, &attributes, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed) {
        HostResult r;
        r.status = 127;
        r.output = "cannot start " + argv[0] + " in " + run.dir.string() + ": " + std::strerror(failed) + "\n";
        return r;
    }
    if (!AwaitExit(child, run.killAfterSeconds)) kill(-child, SIGALRM);  // hung: it dies of the alarm
    HostResult r;
    int status = 0;
    struct rusage use {};
    wait4(child, &status, 0, &use);
    r.signalled = WIFSIGNALED(status);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.peakRssKb = use.ru_maxrss;
    if (timed) ReadTimeReport(ReadFile(rss), r);
    r.textDump = ReadFile(dump);
    r.log = ReadFile(log);
    r.output = ReadFile(output);
    return r;
}

std::vector<std::string> DumpRows(const std::string& dump) {
    std::vector<std::string> rows = Lines(dump);
    if (rows.size() > 25) rows.resize(25);
    return rows;
}

std::vector<std::string> DumpAttrs(const std::string& dump) {
    std::vector<std::string> lines = Lines(dump);
    if (lines.size() <= 26) return {};
    return std::vector<std::string>(lines.begin() + 26, lines.begin() + std::min<size_t>(lines.size(), 51));
}

int DumpAttr(const std::vector<std::string>& attrs, int row, int column) {
    // Row 7, column 3 reads characters 4 and 5 of attrs[6]. A row outside the dump throws from
    // at().
    return std::stoi(attrs.at(row - 1).substr((column - 1) * 2, 2), nullptr, 16);
}

std::vector<LogEntry> LogEntries(const std::string& log) {
    std::vector<LogEntry> entries;
    for (const std::string& line : Lines(log)) {
        const size_t blank = line.find(' ');
        // A line without a blank has no event and is dropped.
        if (blank == std::string::npos) continue;
        entries.push_back({std::atol(line.substr(0, blank).c_str()), line.substr(blank + 1)});
    }
    return entries;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::vector<std::string> TrimmedRows(const std::string& dump) {
    std::vector<std::string> rows;
    for (const std::string& row : DumpRows(dump)) rows.push_back(TrimRight(row));
    return rows;
}

std::vector<std::string> HostResult::Rows() const { return DumpRows(textDump); }

std::string HostResult::Screen() const {
    std::string screen;
    for (const std::string& row : Rows()) screen += row + "\n";
    return screen;
}
std::vector<std::string> HostResult::Attrs() const { return DumpAttrs(textDump); }
std::vector<LogEntry> HostResult::Events() const { return LogEntries(log); }

}  // namespace support
