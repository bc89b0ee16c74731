// Small file helpers of the demo tests.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}

inline bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A fresh directory under /tmp, removed by the destructor.
struct TempDir {
    std::string path;
    TempDir() {
        char pattern[] = "/tmp/demo_test_XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
};

// Runs a shell command line; its exit status, its stderr and stdout in output.
inline int Shell(const std::string& command, std::string& output) {
    TempDir t;
    const int raw = std::system((command + " > " + t.path + "/out 2>&1").c_str());
    output = ReadAll(t.path + "/out");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
