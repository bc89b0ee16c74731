// seal: writes the CRC-32 of a program file's bytes into the file's last
// four bytes, low byte first, so that the program's self-check finds its
// image whole. A COM file comes from the linker with those four bytes
// reserved (zero); a host executable gets them appended (--append).
// Runs on the build machine in both builds.
// Usage: seal [--append] FILE    (status 1 when the file cannot be sealed)
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "menu/control/crc32.h"

int main(int argc, char** argv) {
    const bool append = argc == 3 && std::strcmp(argv[1], "--append") == 0;
    if (argc != 2 && !append) {
        std::fprintf(stderr, "usage: seal [--append] FILE\n");
        return 1;
    }
    const std::string file = argv[argc - 1];
    std::vector<u8> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (append) bytes.insert(bytes.end(), 4, 0);
    // A COM file whose linker script lost the reserve would lose code here.
    if (bytes.size() < 5 || bytes[bytes.size() - 4] || bytes[bytes.size() - 3] || bytes[bytes.size() - 2] ||
        bytes[bytes.size() - 1]) {
        std::fprintf(stderr, "seal: %s: no four zero bytes at its end to seal\n", file.c_str());
        return 1;
    }
    const size_t body = bytes.size() - 4;
    Crc32Table table;
    Crc32MakeTable(table);
    const u32 crc = ~Crc32Add(table, Crc32Start, bytes.data(), u32(body));
    for (int i = 0; i < 4; ++i) bytes[body + i] = u8(crc >> (8 * i));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "seal: %s: cannot write\n", file.c_str());
        return 1;
    }
    return 0;
}
