// DOS drive services on the mounted host directories: free space as DOS 36h
// reports it (whole clusters of 512-byte sectors, at most 65535 of them, the
// cluster as small as that allows up to 64 sectors), and the boot drive.
#include "platform/dos_drive.h"

#include "platform/host/machine.h"

namespace host {
namespace {

char bootDrive = 'C';

}  // namespace

void DriveSetBoot(char drive) { bootDrive = drive; }

}  // namespace host

using namespace host;

bool DrvFreeSpace(u8 drive, u32& freeBytes, u32& clusterBytes) {
    Charge(CostOther);
    uint64_t bytes;
    if (drive < 1 || drive > 26 || !FilesFreeBytes(char('A' + drive - 1), bytes)) return false;
    uint64_t sectors = 1;
    while (sectors < 64 && bytes / (512 * sectors) > 0xFFFF) sectors *= 2;
    clusterBytes = u32(512 * sectors);
    uint64_t clusters = bytes / clusterBytes;
    if (clusters > 0xFFFF) clusters = 0xFFFF;
    freeBytes = u32(clusters * clusterBytes);
    return true;
}

u8 DrvBootDrive() {
    Charge(CostOther);
    return u8(bootDrive - 'A' + 1);
}
