// The inter-application area. Each host program is a process of its own,
// so the 16 bytes a PC keeps in memory between programs go through a file:
// --ica FILE reads them at the start (zeros when the file is not there) and
// writes them back at the end, and runs given the same file share them as
// consecutive programs on one PC do. Without the option they start as zeros
// and are forgotten.
#include "platform/bios_ica.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/devices.h"

namespace host {

namespace {
u8 area[IcaSize];
std::string file;
}  // namespace

bool IcaStart(const std::string& path, std::string& error) {
    std::memset(area, 0, sizeof area);
    file = path;
    if (file.empty()) return true;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return true;
    const size_t got = std::fread(area, 1, sizeof area, f);
    const bool more = std::fgetc(f) != EOF;
    std::fclose(f);
    if (got == sizeof area && !more) return true;
    error = "--ica: " + file + " does not hold exactly 16 bytes";
    return false;
}

void IcaSave() {
    if (file.empty()) return;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f || std::fwrite(area, 1, sizeof area, f) != sizeof area)
        std::fprintf(stderr, "machine: cannot write %s\n", file.c_str());
    if (f) std::fclose(f);
}

}  // namespace host

void IcaRead(u8 bytes[IcaSize]) {
    host::Charge(host::CostOther);
    std::memcpy(bytes, host::area, IcaSize);
}

void IcaWrite(const u8 bytes[IcaSize]) {
    host::Charge(host::CostOther);
    std::memcpy(host::area, bytes, IcaSize);
}
