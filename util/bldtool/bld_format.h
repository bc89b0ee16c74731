// The menu's image file: eight blocks, each a 16-bit little-endian byte count
// and that many bytes of one 16-colour image (width-1, height-1, then per row
// the plane rows 3, 2, 1, 0 of ceil(width/8) bytes, bit 7 leftmost).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bld {

enum { BlockCount = 8 };

// What the menu reserves for each block, and the picture file's name.
struct BlockInfo {
    const char* buffer;    // the menu's name for the buffer
    const char* fileName;  // name of the picture in text form
    uint32_t capacity;     // bytes, without the two count bytes
};
const BlockInfo& Block(int index);  // index 0..7

// A picture: colour indices 0..15, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height
};

// Bytes the image layout takes for a picture of this size.
uint32_t ImageBytes(int width, int height);

// The image layout of a picture.
std::vector<uint8_t> EncodeImage(const Picture& picture);

// Reads an image back. False with the reason when the bytes are not exactly
// one image; padding bits that are set are reported in warning and dropped.
bool DecodeImage(const std::vector<uint8_t>& bytes, Picture& picture, std::string& error,
                 std::string& warning);

// The whole file from eight images; false when one exceeds its buffer.
bool PackFile(const std::vector<std::vector<uint8_t>>& images, std::vector<uint8_t>& file,
              std::string& error);

// Splits a file into its eight blocks as the menu reads them. False when the
// file ends inside a count or block; a block over its buffer's capacity is
// returned but named in error. trailing counts the bytes the menu never reads.
bool SplitFile(const std::vector<uint8_t>& file, std::vector<std::vector<uint8_t>>& blocks,
               size_t& trailing, std::string& error);

}  // namespace bld
