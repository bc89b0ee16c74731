// Runs a host program headless in a fresh directory with a script, and gives
// back its exit status, its text dump and its log.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct RunResult {
    int status = -1;           // exit status, -1 when not ended normally
    std::vector<std::string> rows;   // 25 rows of text (UTF-8)
    std::vector<std::string> attrs;  // 25 rows of 160 hex digits
    std::vector<std::string> log;    // log lines without their times
    std::vector<long> logTimes;      // virtual ms of each log line

    // The attribute of a cell, row and column from 1.
    int Attr(int row, int column) const {
        return std::stoi(attrs.at(row - 1).substr((column - 1) * 2, 2), nullptr, 16);
    }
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
    void SetUp() override {
        char pattern[] = "/tmp/tools_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A text dump as rows and attributes (see RunResult).
    static void ParseDump(const std::string& text, std::vector<std::string>& rows, std::vector<std::string>& attrs) {
        std::istringstream in(text);
        std::string line;
        for (int i = 0; std::getline(in, line); ++i) {
            if (i < 25) rows.push_back(line);
            else if (i > 25 && i <= 50) attrs.push_back(line);
        }
    }
    // A text dump the script wrote with "textdump NAME".
    RunResult Dump(const std::string& name) const {
        RunResult r;
        ParseDump(Read(dir + "/" + name), r.rows, r.attrs);
        return r;
    }

    // program: the name in the host bin directory; args: machine options and
    // the program's own words; script: lines of the script file.
    RunResult Run(const std::string& program, std::vector<std::string> args, const std::string& script = "") {
        const std::string scriptPath = dir + "/script", dumpPath = dir + "/dump", logPath = dir + "/log";
        std::ofstream(scriptPath) << script;
        std::remove(dumpPath.c_str());
        std::remove(logPath.c_str());
        std::vector<std::string> argv = {std::string(MIRSANT_HOST_BIN) + "/" + program,
                                         "--headless", "--script", scriptPath, "--drive", "C=" + dir,
                                         "--text-dump", dumpPath, "--log", logPath};
        if (std::find(args.begin(), args.end(), "--max-time") == args.end()) {
            argv.push_back("--max-time");
            argv.push_back("120");
        }
        argv.insert(argv.end(), args.begin(), args.end());
        RunResult r;
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            std::vector<char*> cargs;
            for (auto& a : argv) cargs.push_back(a.data());
            cargs.push_back(nullptr);
            execv(cargs[0], cargs.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
        ParseDump(Read(dumpPath), r.rows, r.attrs);
        std::istringstream logIn(Read(logPath));
        std::string line;
        while (std::getline(logIn, line)) {
            const size_t blank = line.find(' ');
            if (blank == std::string::npos) continue;
            r.logTimes.push_back(std::atol(line.substr(0, blank).c_str()));
            r.log.push_back(line.substr(blank + 1));
        }
        return r;
    }

    std::string dir;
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
