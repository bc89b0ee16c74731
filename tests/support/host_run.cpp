/*
 * Runs a host program in a child process and gathers what it left behind into a HostResult.
 * RunHeadless writes the script, clears old results, builds the command line, forks, waits and
 * only then reads the files back. The readers below it cut a dump into rows and attributes and a
 * log into entries. They work on plain strings, so a text made by hand serves as well. HostResult
 * keeps the raw texts and parses them anew on each call.
 */
#include "tests/support/host_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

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

}  // namespace

HostResult RunHeadless(const HostRun& run) {
    // The child uses these paths after its chdir, so run.dir has to be absolute.
    const fs::path script = run.dir / "script", dump = run.dir / "dump", log = run.dir / "log",
                   output = run.dir / "output", rss = run.dir / "rss";
    WriteFile(script, run.script);
    // A program that ends before writing a file must yield "" for it, not the text of an earlier
    // run in the same directory.
    for (const fs::path& stale : {dump, log, output, rss}) fs::remove(stale);
    if (!run.screenshot.empty()) fs::remove(run.dir / run.screenshot);

    // execv does not search PATH, so a bare name is turned into a path in the host build's bin/.
    std::vector<std::string> argv = {run.program.find('/') == std::string::npos ? HostProgram(run.program)
                                                                                : run.program,
                                     "--headless", "--script", script.string(),
                                     "--text-dump", dump.string(), "--log", log.string()};
    if (!run.screenshot.empty()) argv.insert(argv.end(), {"--screenshot", (run.dir / run.screenshot).string()});
    if (run.maxTime > 0) argv.insert(argv.end(), {"--max-time", std::to_string(run.maxTime)});
    argv.insert(argv.end(), run.args.begin(), run.args.end());
    // A forked child's peak memory counts the parent's pages until exec, so
    // the peak is taken by /usr/bin/time, whose own child starts small.
    const bool timed = run.measureMemory && access("/usr/bin/time", X_OK) == 0;
    // Put in front, time becomes the program that execv starts; -o keeps its figure out of the
    // captured stderr.
    if (timed) argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", rss.string()});

    const pid_t child = fork();
    if (child == 0) {
        // _exit skips the exit handlers and buffered output copied from the parent. The caller
        // sees 126 for a failed chdir and 127 for a failed exec as the status.
        if (chdir(run.dir.c_str()) != 0) _exit(126);
        if (run.quiet || run.captureOutput) {
            const int to = run.captureOutput ? open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                                             : open("/dev/null", O_WRONLY);
            dup2(to, 1);
            // Both descriptors share one file offset, so stdout and stderr do not overwrite each
            // other. With quiet alone, stderr stays visible.
            if (run.captureOutput) dup2(to, 2);
        }
        // A pending alarm survives execv and goes on counting in the new program.
        if (run.killAfterSeconds > 0) alarm(unsigned(run.killAfterSeconds));
        std::vector<char*> words;
        for (const std::string& a : argv) words.push_back(const_cast<char*>(a.c_str()));
        words.push_back(nullptr);
        execv(words[0], words.data());
        _exit(127);
    }
    HostResult r;
    int status = 0;
    struct rusage use {};
    wait4(child, &status, 0, &use);
    r.signalled = WIFSIGNALED(status);
    // A crash by SIGSEGV (11) gives 139.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.peakRssKb = use.ru_maxrss;
    // Comes after the assignments above because it replaces the peak and may set signalled.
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
std::vector<std::string> HostResult::Attrs() const { return DumpAttrs(textDump); }
std::vector<LogEntry> HostResult::Events() const { return LogEntries(log); }

}  // namespace support
