// Helpers of the machine tests: a fresh temporary directory, file reading,
// a headless machine set up from options, and whole runs of the probe.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/machine.h"

namespace hosttest {

struct TempDir {
    std::string path;
    TempDir() {
        char name[] = "/tmp/host_test_XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& file) const { return path + "/" + file; }
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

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
