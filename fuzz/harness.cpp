#include "fuzz/harness.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "platform/host/machine.h"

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
    static std::string dir = [] {
        char templ[] = "/tmp/mirsant-fuzz-XXXXXX";
        if (!mkdtemp(templ)) std::abort();
        return std::string(templ);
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

}  // namespace fuzz
