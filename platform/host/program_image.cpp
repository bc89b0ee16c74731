// The host program's image: the program file --program names, when it is
// on the mounted drives (a sealed MIRSANT.COM, say: the same bytes the COM
// checks as loaded). The Linux executable itself is not the program's DOS
// image, and the usual runs name a file that is not there
// (C:\MIRSANT\MIRSANT.EXE): then there is nothing to check.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos_process.h"
#include "platform/host/machine.h"
#include "platform/program_image.h"

bool ImgPiece(u16 index, const u8*& bytes, u32& count) {
    static std::vector<u8> file;
    if (index == 0) {
        Text path;
        PrcProgramPath(path);
        file.clear();
        const std::string host = host::FilesHostFile(std::string(path.ch, path.len));
        std::ifstream in(host, std::ios::binary);
        if (!host.empty() && in) file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (index != 0 || file.empty()) return false;
    bytes = file.data();
    count = u32(file.size());
    return true;
}
