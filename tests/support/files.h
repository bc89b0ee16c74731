// Files and directories of the host that the tests set up and read back.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace support {

namespace fs = std::filesystem;

// The whole file; "" when it cannot be read.
std::string ReadFile(const fs::path& file);
// Replaces the file with the bytes, making its directories first.
void WriteFile(const fs::path& file, const std::string& bytes);
bool Exists(const fs::path& path);  // also a dangling link
bool IsFile(const fs::path& path);  // a regular file (links followed)
// An executable of that name in a directory of PATH: tests that need an
// outside tool skip without it.
bool OnPath(const std::string& tool);
// The lines of a text without their line ends ("\n" or "\r\n").
std::vector<std::string> Lines(const std::string& text);

// Every entry below a directory: relative path -> bytes, "<dir>" for a
// directory. Empty when the directory does not exist.
using Tree = std::map<std::string, std::string>;
Tree Snapshot(const fs::path& dir);

// A fresh directory under TMPDIR when it is set, else in /dev/shm when there
// is one (a memory file system), else under /tmp, named after the
// group that made it, removed with everything in it at the end (also what a
// test made read-only). MIRSANT_KEEP_TEST_DIRS in the environment keeps it
// for a look after a failure.
class TempDir {
  public:
    explicit TempDir(const std::string& group = "mirsant");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string File(const std::string& name) const { return *this / name; }
    void Write(const std::string& name, const std::string& bytes) const { WriteFile(File(name), bytes); }
    std::string Read(const std::string& name) const { return ReadFile(File(name)); }
    bool Exists(const std::string& name) const { return support::Exists(File(name)); }
    void CopyIn(const fs::path& hostFile, const std::string& name) const;
    void CopyTreeIn(const fs::path& hostDir) const;  // the tree's contents into this directory
};

// The demo drive as the build made it (what "unchanged" is compared with),
// and a scratch copy of it in dir, which must not exist yet or be empty.
fs::path DemoDrive();
void CopyDemo(const fs::path& dir);

}  // namespace support
