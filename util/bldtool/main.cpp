// bldtool: the menu's image file MIRSANT.BLD to and from pictures in text form.
//   bldtool pack   PICTURE_DIR OUT.BLD   eight pictures (icon1..icon6, header1, header2 .txt)
//   bldtool unpack IN.BLD PICTURE_DIR    the same eight files back
//   bldtool list   IN.BLD                block, buffer, size and bytes used of the buffer
// Exit status: 0 done, 1 refused (bad picture, image too big, damaged file), 2 usage.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bld_format.h"
#include "picture_text.h"

namespace {

bool ReadFile(const std::string& path, std::string& data) {
    // Binary, so that no byte is changed on the way in; data is left alone when the file does not
    // open.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    data = s.str();
    return true;
}

// Whole or not at all: a refused or failed write leaves no half file behind.
bool WriteFile(const std::string& path, const std::string& data) {
    // The temporary file lies beside the target, so the rename stays within one directory.
    const std::string temp = path + ".tmp";
    {
        // The stream lives only in this inner block: it is closed before the rename.
        std::ofstream out(temp, std::ios::binary);
        // The flush forces buffered bytes out here, so a write error shows before the old file is
        // replaced.
        if (!out || !out.write(data.data(), data.size()) || !out.flush()) {
            std::remove(temp.c_str());
            return false;
        }
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

// Returns the exit status for a refusal, so that callers can report and leave in one statement.
int Fail(const std::string& message) {
    std::cerr << "bldtool: " << message << "\n";
    return 1;
}

std::string SizeText(const bld::Picture& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height);
}

// All eight pictures are read, checked and encoded before the output is touched; the first bad one
// ends the run and leaves an existing file as it was.
int Pack(const std::string& dir, const std::string& outPath) {
    std::vector<std::vector<uint8_t>> images;
    for (int i = 0; i < bld::BlockCount; i++) {
        const std::string path = dir + "/" + bld::Block(i).fileName;
        std::string text, error;
        bld::Picture picture;
        if (!ReadFile(path, text)) return Fail(path + ": cannot read");
        if (!bld::ParsePicture(text, picture, error)) return Fail(path + ": " + error);
        // PackFile checks the size again, but here the message can name the picture file and its
        // dimensions. An icon 32 pixels wide may have 37 rows (596 of 600 bytes); 38 rows take 612
        // and are refused.
        const uint32_t bytes = bld::ImageBytes(picture.width, picture.height);
        if (bytes > bld::Block(i).capacity)
            return Fail(path + ": " + SizeText(picture) + " takes " + std::to_string(bytes) +
                        " bytes, more than the " + std::to_string(bld::Block(i).capacity) +
                        "-byte buffer " + bld::Block(i).buffer);
        images.push_back(bld::EncodeImage(picture));
    }
    std::vector<uint8_t> file;
    std::string error;
    if (!bld::PackFile(images, file, error)) return Fail(error);
    if (!WriteFile(outPath, std::string(file.begin(), file.end())))
        return Fail(outPath + ": cannot write");
    return 0;
}

// There are three outcomes: false with error when the file cannot be read or split, true with
// error empty when all is well, and true with error set when a block exceeds its buffer. In the
// last case blocks is complete, and the caller decides what to do.
bool LoadBlocks(const std::string& path, std::vector<std::vector<uint8_t>>& blocks,
                size_t& trailing, std::string& error) {
    std::string data;
    if (!ReadFile(path, data)) {
        error = path + ": cannot read";
        return false;
    }
    const std::vector<uint8_t> file(data.begin(), data.end());
    if (!bld::SplitFile(file, blocks, trailing, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

int Unpack(const std::string& inPath, const std::string& dir) {
    std::vector<std::vector<uint8_t>> blocks;
    size_t trailing = 0;
    std::string error;
    // Unpack also refuses the third outcome, a file that splits but has a block over its buffer.
    if (!LoadBlocks(inPath, blocks, trailing, error) || !error.empty())
        return Fail(error.empty() ? inPath + ": unreadable" : error);
    // Holds path and text of each picture until all blocks have decoded, so damage in block 8 is
    // found before block 1's file is written.
    std::vector<std::pair<std::string, std::string>> outputs;
    for (int i = 0; i < bld::BlockCount; i++) {
        bld::Picture picture;
        std::string warning;
        if (!bld::DecodeImage(blocks[i], picture, error, warning))
            return Fail(inPath + ": block " + std::to_string(i + 1) + ": " + error);
        // Set padding bits do not stop the run; packing the picture again writes them as 0.
        if (!warning.empty())
            std::cerr << "bldtool: block " << i + 1 << ": " << warning << "\n";
        // Becomes the first line of the picture file, for example "# iconImage 1, 32x32, 516 of
        // 600 bytes"; ParsePicture skips it.
        const std::string comment = std::string(bld::Block(i).buffer) + ", " + SizeText(picture) +
                                    ", " + std::to_string(blocks[i].size()) + " of " +
                                    std::to_string(bld::Block(i).capacity) + " bytes";
        outputs.emplace_back(dir + "/" + bld::Block(i).fileName, bld::FormatPicture(picture, comment));
    }
    for (const auto& o : outputs)
        if (!WriteFile(o.first, o.second)) return Fail(o.first + ": cannot write");
    if (trailing) std::cerr << "bldtool: " << trailing << " bytes after block 8 (never read)\n";
    return 0;
}

// Shows as much as it can: a damaged or oversized block gets its line like the others and only
// turns the exit status to 1.
int List(const std::string& inPath) {
    std::vector<std::vector<uint8_t>> blocks;
    size_t trailing = 0;
    std::string error;
    // Only a file that cannot be read or split ends here, since its blocks are incomplete.
    if (!LoadBlocks(inPath, blocks, trailing, error)) return Fail(error);
    bool ok = error.empty();
    for (int i = 0; i < bld::BlockCount; i++) {
        const bld::BlockInfo& info = bld::Block(i);
        bld::Picture picture;
        std::string decodeError, warning;
        std::string shape = bld::DecodeImage(blocks[i], picture, decodeError, warning)
                                ? SizeText(picture)
                                : "damaged: " + decodeError;
        // Judged anew for each block, because error names just the first one that is too big.
        const char* verdict = blocks[i].size() > info.capacity ? "  TOO BIG" : "";
        // DecodeImage fills decodeError only when it fails, so an empty text means a whole image.
        if (!decodeError.empty() || *verdict) ok = false;
        std::printf("%d  %-12s  %5zu/%-4u bytes  %s%s\n", i + 1, info.buffer, blocks[i].size(),
                    info.capacity, shape.c_str(), verdict);
    }
    // Bytes after the last block are reported but leave the exit status unchanged.
    if (trailing) std::printf("%zu bytes after block 8 (never read)\n", trailing);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // argc counts the program name too: two paths make 4. A known command with a wrong number of
    // arguments falls through to the usage text.
    if (command == "pack" && argc == 4) return Pack(argv[2], argv[3]);
    if (command == "unpack" && argc == 4) return Unpack(argv[2], argv[3]);
    if (command == "list" && argc == 3) return List(argv[2]);
    std::cerr << "usage: bldtool pack PICTURE_DIR OUT.BLD\n"
                 "       bldtool unpack IN.BLD PICTURE_DIR\n"
                 "       bldtool list IN.BLD\n"
                 "PICTURE_DIR holds icon1.txt ... icon6.txt, header1.txt, header2.txt:\n"
                 "one hex digit (colour 0-F) per pixel, one line per row, '#' comments.\n";
    return 2;
}
