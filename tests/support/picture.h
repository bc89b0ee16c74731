// Screenshots read back: any PNG (palette, grey, 16-bit, with alpha) as plain
// 8-bit RGB, so a picture compares the same whatever its file stores; and
// written, for the pictures a harness takes itself.
#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

namespace support {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}
// A 6-bit DAC value as the screenshot shows it.
Rgb Widen(int r6, int g6, int b6);

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top first, three bytes a pixel
    // False (and an empty picture) when the file is missing or no PNG.
    bool Load(const std::filesystem::path& file);
    // As an 8-bit RGB PNG (a screenshot a harness took itself); false when
    // the file cannot be written.
    bool Save(const std::filesystem::path& file) const;
    Rgb At(int x, int y) const;            // {-1, -1, -1} outside the picture
    uint32_t Pixel(int x, int y) const;    // 0xRRGGBB; the point must be inside
};

}  // namespace support
