#include "tests/support/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace support {

// A file that can't be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// lstat looks at the link itself, so a dangling symlink exists here, while IsFile follows it and
// says false.
bool Exists(const fs::path& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool IsFile(const fs::path& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OnPath(const std::string& tool) {
    const char* path = getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    return false;
}

// "a\r\n\nb\n" gives "a", "" and "b": blank lines are kept, and the final newline adds no further
// line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A missing directory gives the same empty tree as an empty one.
Tree Snapshot(const fs::path& dir) {
    Tree tree;
    if (!fs::exists(dir)) return tree;
    for (auto& e : fs::recursive_directory_iterator(dir))
        tree[fs::relative(e.path(), dir).string()] = e.is_directory() ? "<dir>" : ReadFile(e.path());
    return tree;
}

namespace {

// Where the temporary directories go: TMPDIR when it is set, else a memory
// file system where there is one. The sweeps write and delete thousands of
// small trees side by side, and on a disk's file system the journal made
// that the larger part of the whole test run's time (in the kernel).
fs::path TemporaryBase() {
    if (std::getenv("TMPDIR")) return fs::temp_directory_path();
    if (access("/dev/shm", W_OK | X_OK) == 0 && fs::is_directory("/dev/shm")) return "/dev/shm";
    return fs::temp_directory_path();
}

}  // namespace

TempDir::TempDir(const std::string& group) {
    std::string name = (TemporaryBase() / (group + "-XXXXXX")).string();
    if (!mkdtemp(name.data())) std::abort();  // nothing a test could do without it
    path = name;
}

TempDir::~TempDir() {
    if (std::getenv("MIRSANT_KEEP_TEST_DIRS")) return;
    // Removing an entry needs its directory writable; the files themselves
    // may stay read-only.
    std::error_code ec;
    // The error_code overloads keep filesystem errors from throwing out of the destructor. Each
    // directory gets its permissions before the iterator steps into it; symlinks are skipped, as
    // the change would hit their targets.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

void TempDir::CopyIn(const fs::path& hostFile, const std::string& name) const { Write(name, ReadFile(hostFile)); }

void TempDir::CopyTreeIn(const fs::path& hostDir) const {
    fs::copy(hostDir, path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

fs::path DemoDrive() { return MIRSANT_DEMO_DRIVE; }

// Unlike CopyTreeIn, this throws if a file to be copied already exists in dir.
void CopyDemo(const fs::path& dir) {
    fs::create_directories(dir);
    fs::copy(DemoDrive(), dir, fs::copy_options::recursive);
}

}  // namespace support
