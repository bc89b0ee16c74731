// Helpers of the machine tests: a fresh temporary directory, file reading,
// a headless machine set up from options, and whole runs of the probe.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/machine.h"
#include "tests/support/files.h"

namespace hosttest {

using support::Lines;
using support::ReadFile;
using support::WriteFile;

// A fresh directory for one test.
struct TempDir : support::TempDir {
    TempDir() : support::TempDir("host_test") {}
};

// A headless machine from the options, as a unit test's starting point.
inline void Start(const std::vector<std::string>& options) {
    std::string error;
    ASSERT_TRUE(host::StartForTest(options, error)) << error;
}

struct RunResult {
    int status;
    std::string err;
};

// Runs the probe program in dir with the words (shell-quoted by the caller).
inline RunResult RunProbe(const TempDir& dir, const std::string& words) {
    std::string command = "cd '" + dir.path + "' && '" HOST_PROBE "' " + words + " 2>'" + (dir / "stderr") + "'";
    int raw = std::system(command.c_str());
    return RunResult{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "stderr")};
}

}  // namespace hosttest
