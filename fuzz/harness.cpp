#include "fuzz/harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>
#include <vector>

#include "platform/host/dos_file_reset.h"
#include "platform/host/machine.h"
#include "platform/host/machine_options.h"

namespace fuzz {

std::jmp_buf stopped;
int stopStatus = 0;

namespace {
[[noreturn]] void BackToHarness(int status) {
    stopStatus = status;
    std::longjmp(stopped, 1);
}
}  // namespace

const std::string& ScratchDir() {
    // In memory where there is a memory file system: on a disk one, every
    // input's rewrite of the same files waits for the disk.
    static std::string dir = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string templ = std::string(base) + "/mirsant-fuzz-XXXXXX";
        if (!mkdtemp(&templ[0])) std::abort();
        // Kept apart from the string, which static destruction frees first.
        static char made[64];
        std::snprintf(made, sizeof made, "%s", templ.c_str());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return templ;
    }();
    return dir;
}

namespace {
// What the harness last wrote to each scratch file, valid while the machine
// has changed no file since.
std::map<std::string, std::vector<uint8_t>> written;
unsigned long changesSeen = 0;
}  // namespace

void WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    // Most mutations change one of a target's files: the others need no
    // rewrite. Only the harness and the simulated DOS write there.
    if (host::FilesChanges() != changesSeen) written.clear();
    changesSeen = host::FilesChanges();
    auto it = written.find(name);
    if (it != written.end() && it->second.size() == size &&
        (size == 0 || std::memcmp(it->second.data(), data, size) == 0))
        return;
    std::string path = ScratchDir() + "/" + name;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) std::abort();
    for (size_t done = 0; done < size;) {
        ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += size_t(n);
    }
    close(fd);
    // A name written for the first time may be new on the host.
    if (it == written.end()) host::FilesForgetLookups();
    written[name].assign(data, data + size);
}

void FreshMachine(const char* extraOption) {
    std::vector<std::string> options = {"--drive", "C=" + ScratchDir()};
    if (extraOption) options.push_back(extraOption);
    std::string error;
    if (!host::StartForTest(options, error)) {
        std::fprintf(stderr, "fuzz: machine set-up failed: %s\n", error.c_str());
        std::abort();
    }
    host::SetEndHook(BackToHarness);
}

void ReuseMachine() {
    static bool built = false;
    if (!built) {
        // Virtual time adds up over the inputs: no limit that could end them.
        FreshMachine("--max-time=1000000000");
        host::FilesKeepLookups(true);
        built = true;
        return;
    }
    host::FilesResetKeepingMounts();
    host::MemorySetHeap(host::MachineOptions().heap);
}

}  // namespace fuzz
