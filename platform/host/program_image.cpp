// The host program's image: its executable file, read once. The loaded
// image of a Linux program is relocated and spread over the address space;
// the file is what the build sealed, as on DOS.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/host/machine.h"
#include "platform/program_image.h"

namespace {

const std::vector<u8>& OwnFile() {
    static std::vector<u8> bytes;
    static bool read = false;
    if (!read) {
        std::ifstream in("/proc/self/exe", std::ios::binary);
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes.empty()) {
            std::fprintf(stderr, "machine: cannot read the program's own file (/proc/self/exe)\n");
            host::EndRun(125);
        }
        read = true;
    }
    return bytes;
}

}  // namespace

bool ImgPiece(u16 index, const u8*& bytes, u32& count) {
    if (index != 0) return false;
    const std::vector<u8>& file = OwnFile();
    bytes = file.data();
    count = u32(file.size());
    return true;
}
