// Small file helpers of the demo tests.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/files.h"

inline std::string ReadAll(const std::string& path) { return support::ReadFile(path); }
inline void WriteAll(const std::string& path, const std::string& data) { support::WriteFile(path, data); }
using support::Exists;

struct TempDir : support::TempDir {
    TempDir() : support::TempDir("demo_test") {}
};

// Runs a shell command line; its exit status, its stderr and stdout in output.
inline int Shell(const std::string& command, std::string& output) {
    TempDir t;
    const int raw = std::system((command + " > " + t.path + "/out 2>&1").c_str());
    output = ReadAll(t.path + "/out");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
