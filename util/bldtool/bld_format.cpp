/*
 * Converts pictures to planar image bytes and back, and joins or splits the file of counted
 * blocks. EncodeImage and then PackFile lead to the file, SplitFile and then DecodeImage lead
 * back. PackFile and SplitFile look only at sizes, so a block that splits well may still fail to
 * decode. The table of blocks sets order and capacity for both directions: moving an entry changes
 * the file's layout.
 */
#include "bld_format.h"

namespace bld {

namespace {

const BlockInfo blocks[BlockCount] = {
    {"iconImage 1", "icon1.txt", 600},     {"iconImage 2", "icon2.txt", 600},
    {"iconImage 3", "icon3.txt", 600},     {"iconImage 4", "icon4.txt", 600},
    {"iconImage 5", "icon5.txt", 600},     {"iconImage 6", "icon6.txt", 600},
    {"headerImage1", "header1.txt", 6000}, {"headerImage2", "header2.txt", 2500},
};

// Low byte first; the caller makes sure that at + 1 is still inside b.
uint32_t Word(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

void PutWord(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

}  // namespace

const BlockInfo& Block(int index) { return blocks[index]; }

uint32_t ImageBytes(int width, int height) {
    // The width is rounded up to whole bytes: 33 pixels take 5 bytes per plane, so 33x10 needs 4 +
    // 10 * 4 * 5 = 204 bytes.
    return 4 + uint32_t(height) * 4 * ((uint32_t(width) + 7) / 8);
}

std::vector<uint8_t> EncodeImage(const Picture& p) {
    const int rowBytes = (p.width + 7) / 8;
    std::vector<uint8_t> out;
    // Stored less one, so that 65536 still fits 16 bits; width and height must be at least 1.
    PutWord(out, p.width - 1);
    PutWord(out, p.height - 1);
    for (int y = 0; y < p.height; y++) {
        for (int plane = 3; plane >= 0; plane--) {
            for (int b = 0; b < rowBytes; b++) {
                uint8_t byte = 0;
                for (int bit = 0; bit < 8; bit++) {
                    const int x = b * 8 + bit;
                    // Past the last pixel the bits stay 0, so DecodeImage finds no padding set in
                    // an image made here.
                    if (x < p.width && (p.pixels[y * p.width + x] >> plane) & 1) byte |= 0x80 >> bit;
                }
                out.push_back(byte);
            }
        }
    }
    return out;
}

bool DecodeImage(const std::vector<uint8_t>& bytes, Picture& p, std::string& error,
                 std::string& warning) {
    if (bytes.size() < 4) {
        error = "image of " + std::to_string(bytes.size()) + " bytes has no complete header";
        return false;
    }
    p.width = Word(bytes, 0) + 1;
    p.height = Word(bytes, 2) + 1;
    // The exact size is required before any pixel is read, which keeps every index into bytes
    // below in range.
    const uint32_t need = ImageBytes(p.width, p.height);
    if (bytes.size() != need) {
        error = "image header says " + std::to_string(p.width) + "x" + std::to_string(p.height) +
                " (" + std::to_string(need) + " bytes) but the block holds " +
                std::to_string(bytes.size());
        return false;
    }
    const int rowBytes = (p.width + 7) / 8;
    p.pixels.assign(size_t(p.width) * p.height, 0);
    bool padding = false;
    for (int y = 0; y < p.height; y++) {
        for (int plane = 3; plane >= 0; plane--) {
            // Plane 3 comes first in each row. With 2 bytes per plane row, y = 1 and plane = 1
            // give 4 + (4 + 2) * 2 = 16.
            const size_t row = 4 + (size_t(y) * 4 + (3 - plane)) * rowBytes;
            for (int x = 0; x < rowBytes * 8; x++) {
                // Shifts pixel x's bit up to the top place; x runs over the padding too, so that
                // set bits there are noticed.
                if (!((bytes[row + x / 8] << (x % 8)) & 0x80)) continue;
                if (x < p.width)
                    p.pixels[y * p.width + x] |= 1 << plane;
                else
                    padding = true;
            }
        }
    }
    if (padding) warning = "bits right of the last pixel are set (never drawn, dropped)";
    return true;
}

bool PackFile(const std::vector<std::vector<uint8_t>>& images, std::vector<uint8_t>& file,
              std::string& error) {
    file.clear();
    for (int i = 0; i < BlockCount; i++) {
        // Every capacity is far below 65536, so a size that passes here also fits the 16-bit
        // count.
        if (images[i].size() > blocks[i].capacity) {
            error = "block " + std::to_string(i + 1) + " (" + blocks[i].buffer + "): image of " +
                    std::to_string(images[i].size()) + " bytes exceeds the menu's " +
                    std::to_string(blocks[i].capacity) + "-byte buffer";
            return false;
        }
        PutWord(file, images[i].size());
        file.insert(file.end(), images[i].begin(), images[i].end());
    }
    return true;
}

bool SplitFile(const std::vector<uint8_t>& file, std::vector<std::vector<uint8_t>>& out,
               size_t& trailing, std::string& error) {
    out.clear();
    size_t at = 0;
    for (int i = 0; i < BlockCount; i++) {
        const std::string name = "block " + std::to_string(i + 1) + " (" + blocks[i].buffer + ")";
        if (at + 2 > file.size()) {
            error = "file ends inside the count of " + name;
            return false;
        }
        const uint32_t count = Word(file, at);
        at += 2;
        if (at + count > file.size()) {
            error = "file ends inside " + name + ": " + std::to_string(count) + " bytes announced, " +
                    std::to_string(file.size() - at) + " left";
            return false;
        }
        out.emplace_back(file.begin() + at, file.begin() + at + count);
        at += count;
        // Not fatal: splitting goes on, and only the first block that is too big is named. The
        // caller must pass error in empty for that.
        if (count > blocks[i].capacity && error.empty())
            error = name + ": " + std::to_string(count) + " bytes exceed the menu's " +
                    std::to_string(blocks[i].capacity) + "-byte buffer";
    }
    trailing = file.size() - at;
    return true;
}

}  // namespace bld
