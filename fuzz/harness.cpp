#include "fuzz/harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

void WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = ScratchDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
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
        built = true;
        return;
    }
    host::FilesResetKeepingMounts();
    host::MemorySetHeap(host::MachineOptions().heap);
}

}  // namespace fuzz
