#include "hard_disk.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace freedos {

namespace {

const int partitionStart = HardDisk::sectors;  // LBA of cylinder 0, head 1, sector 1
const long diskSectors = long(HardDisk::cylinders) * HardDisk::heads * HardDisk::sectors;

std::string SharedFile(const std::string& name) {
    return std::filesystem::path(BootImage()).parent_path().string() + "/" + name;
}

// sfdisk lives in /usr/sbin, which a user's PATH may not name.
std::string Sfdisk() {
    if (support::OnPath("sfdisk")) return "sfdisk";
    for (const char* dir : {"/usr/sbin/", "/sbin/"})
        if (access((std::string(dir) + "sfdisk").c_str(), X_OK) == 0) return std::string(dir) + "sfdisk";
    return "";
}

// Bytes of a file put over an image at an offset.
bool Patch(const std::string& image, long offset, const std::string& bytes) {
    std::fstream f(image, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(f);
}

// Cylinder, head and sector of an LBA in the partition table's packing.
std::string Chs(long lba) {
    long c = lba / (HardDisk::heads * HardDisk::sectors), h = lba / HardDisk::sectors % HardDisk::heads,
         s = lba % HardDisk::sectors + 1;
    return {char(h), char(s | (c >> 8) << 6), char(c & 255)};
}

}  // namespace

std::string JemmexFile() { return SharedFile("jemm/JEMMEX.EXE"); }
std::string CtmouseFile() { return SharedFile("CTMOUSE.EXE"); }

std::string HardDiskMissing(const std::vector<std::string>& files) {
    std::vector<std::string> all = {MIRSANT_MBR_CODE, JemmexFile(), CtmouseFile()};
    all.insert(all.end(), files.begin(), files.end());
    std::string missing = Missing(all);
    for (const char* tool : {"mformat", "mmd"})
        if (!support::OnPath(tool)) missing += std::string(" ") + tool;
    if (Sfdisk().empty()) missing += " sfdisk";
    return missing;
}

HardDisk::HardDisk() : FatImage("hd.img") {
    target_ = image + "@@" + std::to_string(partitionStart * 512L);
    qemuDrive = {"-drive", "file=" + image + ",format=raw,if=none,id=hd",
                 "-device", "ide-hd,drive=hd,cyls=" + std::to_string(cylinders) + ",heads=" + std::to_string(heads) +
                                ",secs=" + std::to_string(sectors)};
    error = Make();
}

std::string HardDisk::Make() const {
    { std::ofstream(image, std::ios::binary); }
    std::filesystem::resize_file(image, uintmax_t(diskSectors) * 512);
    if (Shell("echo 'start=" + std::to_string(partitionStart) + ", type=1, bootable' | " + Sfdisk() +
              " -q --no-reread --no-tell-kernel " + Quote(image) + " >/dev/null 2>&1") != 0)
        return "sfdisk";
    // sfdisk writes its own CHS values (255 heads); FreeDOS checks them
    // against the BIOS's geometry, so they are put right. The MBR code goes
    // before the partition table.
    std::string mbr = support::ReadFile(MIRSANT_MBR_CODE).substr(0, 440);
    if (mbr.size() != 440 || !Patch(image, 0, mbr) || !Patch(image, 446 + 1, Chs(partitionStart)) ||
        !Patch(image, 446 + 5, Chs(diskSectors - 1)))
        return "MBR";
    // The floppy's boot sector keeps its code; mformat writes the BPB for
    // the partition, whose drive number the boot code then reads.
    dir_.Write("boot.bin", support::ReadFile(BootImage()).substr(0, 512));
    if (Shell("mformat -i " + Quote(target_) + " -t " + std::to_string(cylinders) + " -h " + std::to_string(heads) +
              " -n " + std::to_string(sectors) + " -H " + std::to_string(partitionStart) + " -B " +
              Quote(dir_.File("boot.bin")) + " -v MIRSANTC :: >/dev/null 2>&1") != 0)
        return "mformat";
    if (!Patch(image, partitionStart * 512L + 0x24, "\x80")) return "BPB drive number";
    const Floppy boot;
    for (const char* system : {"KERNEL.SYS", "COMMAND.COM"}) {
        dir_.Write(system, boot.Get(system));
        if (!Put(dir_.File(system), system)) return system;
    }
    if (!Put(JemmexFile(), "JEMMEX.EXE") || !Put(CtmouseFile(), "CTMOUSE.EXE")) return "JemmEx, CuteMouse";
    return "";
}

}  // namespace freedos
