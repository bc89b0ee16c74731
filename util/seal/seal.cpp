// seal: writes the CRC-32 of a COM file's bytes into its last four bytes,
// low byte first, so that the menu's self-check finds its image whole. The
// linker script reserves those four bytes (zero); a file without them is
// refused, since sealing it would overwrite its end. Runs on the build
// machine; the host tests seal their fixtures with it too.
// Usage: seal FILE    (status 1 when the file cannot be sealed)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/crc32.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: seal FILE\n");
        return 1;
    }
    const std::string file = argv[1];
    std::vector<u8> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t n = bytes.size();
    if (n < 5 || bytes[n - 4] || bytes[n - 3] || bytes[n - 2] || bytes[n - 1]) {
        std::fprintf(stderr, "seal: %s: no four zero bytes at its end to seal\n", file.c_str());
        return 1;
    }
    Crc32Table table;
    Crc32MakeTable(table);
    const u32 crc = ~Crc32Add(table, Crc32Start, bytes.data(), u32(n - 4));
    for (int i = 0; i < 4; ++i) bytes[n - 4 + i] = u8(crc >> (8 * i));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(n));
    if (!out.flush()) {
        std::fprintf(stderr, "seal: %s: cannot write\n", file.c_str());
        return 1;
    }
    return 0;
}
