/*
 * Moves pictures between PNG files and one array of 8-bit RGB bytes by way of libpng. Load fills
 * the array and Save writes it out, while At and Pixel index it as (y * width + x) * 3. An error
 * inside libpng jumps back to the setjmp of the running Load or Save, and success and failure then
 * share the same cleanup.
 */
#include "tests/support/picture.h"

#include <png.h>

#include <cstdio>

namespace support {

Rgb Widen(int r6, int g6, int b6) {
    // Repeating the top two bits at the bottom stretches 0..63 over the full 0..255: 63 gives 252
    // | 3 = 255, 32 gives 128 | 2 = 130.
    auto w = [](int v) { return (v << 2) | (v >> 4); };
    return {w(r6), w(g6), w(b6)};
}

namespace {

// A broken or half-written file is an answer (Load fails), not a message:
// the harnesses poll files that an emulator is still writing.
void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

}  // namespace

bool Picture::Load(const std::filesystem::path& file) {
    width = height = 0;
    rgb.clear();
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    // libpng reports a broken file by jumping back here.
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_read_info(png, info);
        // These conversions must be set before png_read_update_info; together they bring every row
        // to the three bytes a pixel that the buffer below is sized for.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_strip_alpha(png);
        png_set_gray_to_rgb(png);
        png_read_update_info(png, info);
        const int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
        rgb.assign(size_t(w) * h * 3, 0);
        std::vector<png_bytep> rows(h);
        for (int y = 0; y < h; ++y) rows[y] = &rgb[size_t(y) * w * 3];
        png_read_image(png, rows.data());
        // Set only after the whole image is decoded, so a failed read keeps the size at 0.
        width = w;
        height = h;
        ok = true;
    } else {
        rgb.clear();
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

bool Picture::Save(const std::filesystem::path& file) const {
    // Checked before fopen, which would empty an existing file.
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * height * 3) return false;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        // Written to be read back at once: speed before size.
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, &rgb[size_t(y) * width * 3]);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the disk only at the close, so its result counts too.
    return std::fclose(f) == 0 && ok;
}

Rgb Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

uint32_t Picture::Pixel(int x, int y) const {
    // Bytes 17, 34, 51 give 0x112233.
    const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

}  // namespace support
