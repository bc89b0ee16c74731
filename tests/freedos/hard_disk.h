// A FreeDOS hard disk for QEMU, made without root: a 16 MB image with
// syslinux's MBR code, one FAT12 partition made by sfdisk and formatted by
// mtools with the boot floppy's boot sector (BIOS drive 80h in its BPB), the
// floppy's KERNEL.SYS and COMMAND.COM, and the memory manager JemmEx and the
// mouse driver CuteMouse from the shared test files in C:\, as a user's
// machine has them. The start files are each test's own.
#pragma once
#include "qemu_harness.h"

namespace freedos {

// The shared programs the disk holds (beside the boot floppy).
std::string JemmexFile();
std::string CtmouseFile();

// Empty when QEMU, mtools, sfdisk, the MBR code and the shared files are
// there, else what is missing (for GTEST_SKIP).
std::string HardDiskMissing(const std::vector<std::string>& files);

class HardDisk : public FatImage {
public:
    HardDisk();
    // Empty when the disk was made, else the step that failed.
    std::string error;

    // The geometry the BIOS reports, the partition table's CHS values and
    // the boot sector's BPB agree on; the partition starts at the second head.
    static const int cylinders = 32, heads = 16, sectors = 63;

private:
    std::string Make() const;
};

}  // namespace freedos
