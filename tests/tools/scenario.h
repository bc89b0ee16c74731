// Runs a host program headless in a fresh directory with a script, and gives
// back its exit status, its text dump and its log.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/host_run.h"

struct RunResult {
    int status = -1;           // exit status, -1 when not ended normally
    std::vector<std::string> rows;   // 25 rows of text (UTF-8)
    std::vector<std::string> attrs;  // 25 rows of 160 hex digits
    std::vector<std::string> log;    // log lines without their times
    std::vector<long> logTimes;      // virtual ms of each log line

    // The attribute of a cell, row and column from 1.
    int Attr(int row, int column) const { return support::DumpAttr(attrs, row, column); }
    // Virtual ms of the first log line equal to event, -1 if none.
    long TimeOf(const std::string& event) const {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == event) return logTimes[i];
        return -1;
    }
    bool Logged(const std::string& event) const { return TimeOf(event) >= 0; }
    // Position of the first log line equal to event, -1 if none: the order
    // of events logged at the same virtual moment.
    long IndexOf(const std::string& event) const {
        const auto it = std::find(log.begin(), log.end(), event);
        return it == log.end() ? -1 : long(it - log.begin());
    }
    long Count(const std::string& event) const { return long(std::count(log.begin(), log.end(), event)); }
};

class ScenarioTest : public ::testing::Test {
protected:
    static std::string Read(const std::string& path) { return support::ReadFile(path); }
    // A text dump as rows and attributes (see RunResult).
    static RunResult Parsed(const std::string& dump) {
        RunResult r;
        r.rows = support::DumpRows(dump);
        r.attrs = support::DumpAttrs(dump);
        return r;
    }
    // A text dump the script wrote with "textdump NAME".
    RunResult Dump(const std::string& name) const { return Parsed(Read(dir + "/" + name)); }

    // program: the name in the host bin directory; args: machine options and
    // the program's own words; script: lines of the script file.
    RunResult Run(const std::string& program, std::vector<std::string> args, const std::string& script = "") {
        support::HostRun run(program, dir, script);
        run.quiet = true;
        run.args = {"--drive", "C=" + dir};
        if (std::find(args.begin(), args.end(), "--max-time") == args.end()) run.maxTime = 120;
        run.args.insert(run.args.end(), args.begin(), args.end());
        const support::HostResult done = support::RunHeadless(run);
        RunResult r = Parsed(done.textDump);
        if (!done.signalled) r.status = done.status;
        for (const support::LogEntry& e : done.Events()) {
            r.logTimes.push_back(e.ms);
            r.log.push_back(e.event);
        }
        return r;
    }

    support::TempDir scratch{"tools_test"};
    std::string dir = scratch.path;
};

// Characters of a UTF-8 text (the rows of a dump are UTF-8).
inline size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Repeats text n times (the box lines are built from their parts).
inline std::string Times(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
