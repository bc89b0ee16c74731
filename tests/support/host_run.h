// One headless run of a host program: the script written beside it, the
// machine told to write its text dump and log there, and what the run left
// behind read back.
#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace support {

namespace fs = std::filesystem;

// A program of the host build's bin/ by name ("mirsant").
std::string HostProgram(const std::string& name);

struct HostRun {
    HostRun(std::string program_, fs::path dir_, std::string script_ = "")
        : program(std::move(program_)), dir(std::move(dir_)), script(std::move(script_)) {}
    std::string program;  // a name in the host build's bin/, or a path
    fs::path dir;         // the run's current directory; script, dump and log go here
    // Machine options and the program's words, in order; drives are the
    // caller's (the machine's default C: is the current directory).
    std::vector<std::string> args;
    std::string script;      // the --script file's lines
    std::string screenshot;  // --screenshot at exit, relative to dir; none when empty
    double maxTime = 0;      // --max-time when above 0
    bool quiet = false;          // stdout to /dev/null
    bool captureOutput = false;  // stdout and stderr to a file, read back as output
    bool measureMemory = false;  // peak resident set through /usr/bin/time, when it is there
    int killAfterSeconds = 0;    // a hung run dies of SIGALRM after this, when above 0
};

struct LogEntry {
    long ms;            // virtual time
    std::string event;  // the rest of the line
};

struct HostResult {
    int status = -1;         // exit status, 128 + signal when killed
    bool signalled = false;  // the process died of a signal (a crash, the alarm)
    long peakRssKb = 0;
    std::string textDump, log, output;
    std::vector<std::string> Rows() const;   // the 25 text rows as dumped
    std::string Screen() const;              // the 25 rows, each ending in a line feed
    std::vector<std::string> Attrs() const;  // the 25 rows of attributes, two hex digits a cell
    std::vector<LogEntry> Events() const;
};

HostResult RunHeadless(const HostRun& run);

// The parts of a text dump (25 rows, an empty line, 25 rows of attributes).
std::vector<std::string> DumpRows(const std::string& dump);
std::vector<std::string> DumpAttrs(const std::string& dump);
// The attribute of a cell of the attribute rows, row and column from 1.
int DumpAttr(const std::vector<std::string>& attrs, int row, int column);
std::vector<LogEntry> LogEntries(const std::string& log);
std::string TrimRight(std::string text);  // trailing blanks cut
std::vector<std::string> TrimmedRows(const std::string& dump);  // DumpRows, each TrimRight

}  // namespace support
