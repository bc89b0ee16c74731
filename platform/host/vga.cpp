// The simulated VGA: video modes, palette registers and DAC, the picture
// memory of the 16-colour modes and of mode 13h, the retrace bit, the font
// table of the video BIOS, and the picture as screenshots and the window
// show it.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/font8x8.h"
#include "platform/frame_buffer.h"
#include "platform/host/machine.h"
#include "platform/dos_memory.h"
#include "platform/host/vga_picture.h"
#include "platform/pixel_plane.h"
#include "platform/text_screen.h"
#include "platform/vga_ports.h"
#include "platform/video_bios.h"

namespace host {

namespace {

enum { PlaneWidth = 640, PlaneHeight = 480, FbWidth = 320, FbHeight = 200 };
enum { ModeText = 3, ModeMono = 7, Mode640x350 = 0x10, Mode640x480 = 0x12, Mode320x200 = 0x13 };

// 70 frames a second; bit 3 of status register 1 is set for the first part
// of each frame. Long enough that a paced interactive run still sees it.
const uint64_t framePeriodTimes70 = 1000000;
const uint64_t retraceMicros = 600;

struct Vga {
    std::string adapter = "vga";
    int mode = ModeText;
    int planeHeight = 0;  // 480 or 350 in the 16-colour modes, else 0
    std::vector<uint8_t> plane = std::vector<uint8_t>(PlaneWidth * PlaneHeight);
    std::vector<uint8_t> fb = std::vector<uint8_t>(0x10000);
    // Both memories all zero: a mode set need not clear them again (a fuzz
    // input sets three modes and may draw nothing).
    bool blank = true;
    uint8_t dac[256][3] = {};
    uint8_t registers[17] = {};
    uint64_t version = 0;
    int ttyRow = 0, ttyColumn = 0;  // teletype position in the graphics modes
    bool windowTried = false, windowOk = false;
} vga;

bool fontInRom = false;
FarPtr fontRom{0, 0};

bool TextMode(int mode) { return mode <= ModeText || mode == ModeMono; }
bool PlanarMode() { return vga.planeHeight != 0; }

// The BIOS's start values. The 16-colour and text modes: the EGA colours in
// the palette registers and the 64 EGA colours (bits rgbRGB) in the DAC.
// Mode 13h: the VGA's 256-colour table (the 16 EGA colours, a grey ramp,
// hue circles at three brightnesses and three saturations, then black).
void DefaultPalette() {
    static const uint8_t ega[16] = {0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    bool mode13h = vga.mode == Mode320x200;
    for (int i = 0; i < 16; ++i) vga.registers[i] = mode13h ? uint8_t(i) : ega[i];
    vga.registers[16] = 0;
    if (!mode13h) {
        for (int i = 0; i < 256; ++i) {
            int e = i & 63;
            // Bits 2, 1, 0: red, green, blue at two thirds; bits 5, 4, 3 add a third.
            vga.dac[i][0] = uint8_t((e & 4 ? 42 : 0) + (e & 32 ? 21 : 0));
            vga.dac[i][1] = uint8_t((e & 2 ? 42 : 0) + (e & 16 ? 21 : 0));
            vga.dac[i][2] = uint8_t((e & 1 ? 42 : 0) + (e & 8 ? 21 : 0));
        }
        return;
    }
    for (int i = 0; i < 16; ++i) {
        uint8_t low = i & 8 ? 21 : 0;
        vga.dac[i][0] = uint8_t(low + (i & 4 ? 42 : 0));
        vga.dac[i][1] = uint8_t(low + (i & 2 ? 42 : 0));
        vga.dac[i][2] = uint8_t(low + (i & 1 ? 42 : 0));
    }
    vga.dac[6][1] = 21;  // brown, not dark yellow
    static const uint8_t grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) vga.dac[16 + i][0] = vga.dac[16 + i][1] = vga.dac[16 + i][2] = grey[i];
    static const uint8_t high[3] = {63, 28, 16}, lowOf[3][3] = {{0, 31, 45}, {0, 14, 20}, {0, 8, 11}};
    int entry = 32;
    for (int b = 0; b < 3; ++b) {
        for (int s = 0; s < 3; ++s) {
            int hi = high[b], lo = lowOf[b][s];
            // 24 hues: blue, to magenta, red, yellow, green, cyan, back to blue.
            for (int h = 0; h < 24; ++h, ++entry) {
                int k = h % 4, up = lo + (hi - lo) * k / 4, down = hi - (hi - lo) * k / 4;
                const int hue[6][3] = {{up, lo, hi}, {hi, lo, down}, {hi, up, lo},
                                       {down, hi, lo}, {lo, hi, up}, {lo, down, hi}};
                for (int c = 0; c < 3; ++c) vga.dac[entry][c] = uint8_t(hue[h / 4][c]);
            }
        }
    }
    for (; entry < 256; ++entry) vga.dac[entry][0] = vga.dac[entry][1] = vga.dac[entry][2] = 0;
}

// Interactive runs show the graphics modes in the window; without a display
// the adapter does not answer, as the programs expect of a PC without VGA.
// One failed attempt is enough: the reason is told once and the run goes on
// as a PC without that display.
bool TryWindow(int width, int height) {
    if (vga.windowTried && !vga.windowOk) return false;
    vga.windowTried = true;
    std::string reason;
    vga.windowOk = WindowOpen(width, height, reason);
    if (!vga.windowOk) std::fprintf(stderr, "machine: no graphics display (%s)\n", reason.c_str());
    return vga.windowOk;
}

bool DisplayAvailable() {
    if (Headless()) return true;
    return vga.windowTried ? vga.windowOk : TryWindow(PlaneWidth, PlaneHeight);
}

void ShowMode(int width, int height) {
    if (!Headless()) TryWindow(width, height);
}

void SetPlanePixel(int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= PlaneWidth || y >= vga.planeHeight) return;
    vga.plane[size_t(y) * PlaneWidth + size_t(x)] = colour & 15;
    vga.blank = false;
}

// A teletype glyph in a graphics mode: the cell is overwritten, background 0.
void TeletypeGlyph(uint8_t ch, uint8_t colour) {
    const uint8_t* glyph = &fontPatterns[ch * FontHeight];
    for (int r = 0; r < FontHeight; ++r) {
        for (int c = 0; c < FontWidth; ++c) {
            int x = vga.ttyColumn * FontWidth + c, y = vga.ttyRow * FontHeight + r;
            uint8_t value = (glyph[r] & (0x80 >> c)) ? colour : 0;
            if (PlanarMode()) SetPlanePixel(x, y, value);
            else vga.fb[size_t(y) * FbWidth + size_t(x)] = value;
            vga.blank = false;
        }
    }
}

void TeletypeScroll(int width, int rows) {
    size_t rowBytes = size_t(width) * FontHeight;
    std::vector<uint8_t>& memory = PlanarMode() ? vga.plane : vga.fb;
    vga.blank = false;
    size_t total = rowBytes * size_t(rows);
    std::copy(memory.begin() + long(rowBytes), memory.begin() + long(total), memory.begin());
    std::fill(memory.begin() + long(total - rowBytes), memory.begin() + long(total), uint8_t(0));
}

// The text screen in 8x8 cells, attributes through the palette.
void TextPicture(std::vector<uint8_t>& index, int& width, int& height) {
    width = TxsColumns * FontWidth;
    height = TxsRows * FontHeight;
    index.assign(size_t(width) * size_t(height), 0);
    for (int cell = 0; cell < TxsColumns * TxsRows; ++cell) {
        uint16_t v = TxsGetCell(uint16_t(cell));
        uint8_t ch = uint8_t(v), attr = uint8_t(v >> 8);
        const uint8_t* glyph = &fontPatterns[ch * FontHeight];
        int left = (cell % TxsColumns) * FontWidth, top = (cell / TxsColumns) * FontHeight;
        for (int r = 0; r < FontHeight; ++r)
            for (int c = 0; c < FontWidth; ++c)
                index[size_t(top + r) * size_t(width) + size_t(left + c)] =
                    (glyph[r] & (0x80 >> c)) ? (attr & 15) : ((attr >> 4) & 7);  // bit 7 blinks
    }
}

// The pointer over a picture of indices: the screen mask ANDed, the cursor
// mask XORed, as the driver does it on the screen.
void DrawPointer(std::vector<uint8_t>& index, int width, int height, uint8_t allBits, int xScale) {
    PointerShape p = MousePointer();
    if (!p.shown) return;
    int left = p.x / xScale - p.hotX, top = p.y - p.hotY;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            int x = left + c, y = top + r;
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            uint16_t bit = uint16_t(0x8000 >> c);
            uint8_t& v = index[size_t(y) * size_t(width) + size_t(x)];
            if (!(p.screenMask[r] & bit)) v = 0;
            if (p.cursorMask[r] & bit) v ^= allBits;
        }
    }
}

}  // namespace

void VgaSetAdapter(const std::string& adapter) {
    vga = Vga();
    vga.adapter = adapter;
    DefaultPalette();
}

int VgaCurrentMode() { return vga.mode; }

uint64_t VgaPictureVersion() { return vga.version; }

void VgaPicture(std::vector<uint8_t>& rgb, int& width, int& height) {
    std::vector<uint8_t> index;
    bool through16Registers = true;
    if (PlanarMode()) {
        width = PlaneWidth;
        height = vga.planeHeight;
        index.assign(vga.plane.begin(), vga.plane.begin() + long(width) * height);
        DrawPointer(index, width, height, 15, 1);
    } else if (vga.mode == Mode320x200) {
        width = FbWidth;
        height = FbHeight;
        index.assign(vga.fb.begin(), vga.fb.begin() + FbWidth * FbHeight);
        DrawPointer(index, width, height, 0xFF, 2);
        through16Registers = false;
    } else {
        TextPicture(index, width, height);
    }
    rgb.resize(index.size() * 3);
    for (size_t i = 0; i < index.size(); ++i) {
        uint8_t entry = through16Registers ? (vga.registers[index[i] & 15] & 0x3F) : index[i];
        for (int c = 0; c < 3; ++c) rgb[i * 3 + size_t(c)] = DacTo8Bit(vga.dac[entry][c]);
    }
}

bool VgaWriteScreenshot(const std::string& path) {
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    VgaPicture(rgb, width, height);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, &rgb[size_t(y) * size_t(width) * 3]);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

}  // namespace host

using host::vga;

// AH = 00h. Bit 7 of the mode keeps the picture memory as it is.
void VidSetMode(u8 requested) {
    host::Charge(host::CostOther);
    int mode = requested & 0x7F;
    bool keep = (requested & 0x80) != 0;
    char text[32];
    std::snprintf(text, sizeof text, "video-mode %X", unsigned(mode));
    host::LogEvent(text);
    vga.mode = mode;
    vga.planeHeight = mode == host::Mode640x480 ? 480 : mode == host::Mode640x350 ? 350 : 0;
    vga.ttyRow = vga.ttyColumn = 0;
    host::DefaultPalette();
    if (!keep && !vga.blank) {
        std::fill(vga.plane.begin(), vga.plane.end(), uint8_t(0));
        std::fill(vga.fb.begin(), vga.fb.end(), uint8_t(0));
        vga.blank = true;
    }
    ++vga.version;
    if (host::TextMode(mode)) {
        host::TextScreenReset(mode);
        if (!host::Headless()) host::WindowClose();
    } else if (host::PlanarMode()) {
        host::ShowMode(host::PlaneWidth, vga.planeHeight);
    } else if (mode == host::Mode320x200) {
        host::ShowMode(host::FbWidth, host::FbHeight);
    }
}

u8 VidGetMode() {
    host::Charge(host::CostOther);
    return u8(vga.mode);
}

void VidSetPaletteRegisters(const u8* registers17) {
    host::Charge(host::CostOther);
    for (int i = 0; i < 17; ++i) vga.registers[i] = registers17[i] & 0x3F;
    ++vga.version;
}

// The DAC keeps six bits a component: higher bits are dropped here, as the
// hardware does.
void VidSetDacBlock(u16 first, u16 count, const u8* rgb) {
    host::Charge(host::CostOther);
    for (u16 i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) vga.dac[(first + i) & 0xFF][c] = rgb[i * 3 + c] & 0x3F;
    ++vga.version;
    host::LogEvent("dac");
}

// AX = 1130h. One ROM block holds all 256 patterns, so that BH = 03h reaches
// the upper half too, as the table of a real BIOS does.
FarPtr VidGetFontAddress(u8 bh) {
    host::Charge(host::CostOther);
    if (!host::fontInRom) {
        host::fontRom = host::MemoryAddRom(fontPatterns, sizeof fontPatterns);
        host::fontInRom = true;
    }
    FarPtr p = host::fontRom;
    if (bh == 0x04) p.off = u16(p.off + 128 * FontHeight);
    return p;
}

bool VidGetDisplayCombination(u8& active) {
    host::Charge(host::CostOther);
    if (vga.adapter != "vga" || !host::DisplayAvailable()) return false;
    active = 8;  // VGA with colour display
    return true;
}

bool VidEgaPresent() {
    host::Charge(host::CostOther);
    return (vga.adapter == "vga" || vga.adapter == "ega") && host::DisplayAvailable();
}

void VidTeletype(u8 ch, u8 colour) {
    if (host::TextMode(vga.mode)) {
        host::Charge(host::CostOther);
        host::TextTeletype(ch);
        return;
    }
    host::Charge(host::CostOther);
    int width = host::PlanarMode() ? host::PlaneWidth : host::FbWidth;
    int height = host::PlanarMode() ? vga.planeHeight : host::FbHeight;
    if (width == 0 || (!host::PlanarMode() && vga.mode != host::Mode320x200)) return;
    int columns = width / FontWidth, rows = height / FontHeight;
    switch (ch) {
        case 7: return;
        case 8: if (vga.ttyColumn > 0) --vga.ttyColumn; return;
        case 13: vga.ttyColumn = 0; return;
        case 10: ++vga.ttyRow; break;
        default:
            host::TeletypeGlyph(ch, colour);
            if (++vga.ttyColumn >= columns) {
                vga.ttyColumn = 0;
                ++vga.ttyRow;
            }
            break;
    }
    if (vga.ttyRow >= rows) {
        host::TeletypeScroll(width, rows);
        vga.ttyRow = rows - 1;
    }
    ++vga.version;
}

// Port 3DAh. Bit 0 (display disabled) is set during the retrace too. With no
// adapter nothing drives the bus and the port reads FFh, never changing.
u8 VgaReadStatus1() {
    host::Charge(host::CostPortRead);
    if (vga.adapter == "none") return 0xFF;
    uint64_t phase = (host::NowMicros() * 70) % host::framePeriodTimes70;
    return phase < host::retraceMicros * 70 ? u8(VgaRetraceBit | 1) : u8(0);
}

// Picture memory: no machine-call cost, it is plain memory on a PC too.
void PixSetPixel(u16 x, u16 y, u8 colour) {
    host::SetPlanePixel(x, y, colour);
    ++vga.version;
}

u8 PixGetPixel(u16 x, u16 y) {
    if (x >= host::PlaneWidth || y >= vga.planeHeight) return 0;
    return vga.plane[size_t(y) * host::PlaneWidth + x];
}

void PixFillRect(u16 x1, u16 y1, u16 x2, u16 y2, u8 colour) {
    for (u32 y = y1; y <= y2; ++y)
        for (u32 x = x1; x <= x2; ++x) host::SetPlanePixel(int(x), int(y), colour);
    ++vga.version;
}

void PixFillFrame(u16 x1, u16 y1, u16 x2, u16 y2, u8 colour) {
    for (u32 x = x1; x <= x2; ++x) {
        host::SetPlanePixel(int(x), y1, colour);
        host::SetPlanePixel(int(x), y2, colour);
    }
    for (u32 y = y1 + 1u; y < y2; ++y) {
        host::SetPlanePixel(x1, int(y), colour);
        host::SetPlanePixel(x2, int(y), colour);
    }
    ++vga.version;
}

void PixFillColumn(u16 x, u16 y1, u16 y2, u8 colour) {
    for (u32 y = y1; y <= y2; ++y) host::SetPlanePixel(x, int(y), colour);
    ++vga.version;
}

void PixWriteGlyphs(u16 x, u16 y, const u8* font, u16 firstRow, u16 rows, const char* text, u16 length, u8 colour) {
    for (u32 i = 0; i < length; ++i)
        for (u32 r = 0; r < rows; ++r) {
            u8 bits = font[u8(text[i]) * 8 + firstRow + r];
            for (u32 b = 0; b < 8; ++b)
                if (bits & (0x80 >> b)) host::SetPlanePixel(int(x + i * 8 + b), int(y + r), colour);
        }
    ++vga.version;
}

// Image bytes through the simulated memory, so that a row outside its
// buffer is caught as on the DOS side it would scribble.
void PixGetPlanes(u16 x, u16 y, u16 count, u16 rows, FarPtr image, u16 offset, u16 planeBytes, u16 bit) {
    u32 first = bit >> 3, last = (u32(bit) + count - 1) >> 3;
    for (u32 r = 0; r < rows; ++r) {
        for (u32 plane = 0; plane < 4; ++plane) {
            u16 row = u16(offset + (r * 4 + 3 - plane) * planeBytes);
            for (u32 j = first; j <= last; ++j) {
                u8 value = 0;
                for (u32 b = 0; b < 8; ++b) {
                    u32 q = j * 8 + b;
                    if (q < bit || q >= u32(bit) + count) continue;
                    if (PixGetPixel(u16(x + q - bit), u16(y + r)) & (1 << plane)) value |= u8(0x80 >> b);
                }
                MemSetByte(image, u16(row + j), value);
            }
        }
    }
}

namespace {

// count bytes of an image at start, in one reserved block and not wrapping
// round the segment; nullptr otherwise (then byte by byte finds the fault).
const u8* ImageRow(FarPtr image, u16 start, u32 count) {
    FarPtr at{image.seg, u16(image.off + start)};
    if (u32(at.off) + count > 0x10000) return nullptr;
    return host::MemoryAt(at, count);
}

u8 Combine(u8 colour, u8 old, u8 op) {
    switch (op) {
    case PixXor: return colour ^ old;
    case PixOr: return colour | old;
    case PixAnd: return colour & old;
    case PixNot: return u8(~colour & 15);
    default: return colour;
    }
}

}  // namespace

void PixPutPlanes(u16 x, u16 y, u16 count, u16 rows, FarPtr image, u16 offset, u16 planeBytes, u16 bit, u8 op) {
    u32 first = bit >> 3, bytes = count ? ((u32(bit) + count - 1) >> 3) - first + 1 : 0;
    for (u32 r = 0; r < rows; ++r) {
        // Each plane's row looked up once; a row that is not all in reserved
        // memory goes pixel by pixel, so the read past it stops the run at
        // the same byte.
        const u8* plane[4];
        bool whole = true;
        for (u32 k = 0; k < 4; ++k) {
            plane[k] = ImageRow(image, u16(offset + (r * 4 + 3 - k) * planeBytes + first), bytes);
            whole = whole && plane[k];
        }
        for (u32 i = 0; i < count; ++i) {
            u32 q = bit + i;
            u8 colour = 0, mask = u8(0x80 >> (q & 7));
            for (u32 k = 0; k < 4; ++k) {
                u8 b = whole ? plane[k][(q >> 3) - first]
                             : MemGetByte(image, u16(offset + (r * 4 + 3 - k) * planeBytes + (q >> 3)));
                if (b & mask) colour |= u8(1 << k);
            }
            u8 old = PixGetPixel(u16(x + i), u16(y + r));
            host::SetPlanePixel(int(x + i), int(y + r), Combine(colour, old, op));
        }
    }
    ++vga.version;
}

void FbSetByte(u16 offset, u8 value) {
    vga.fb[offset] = value;
    vga.blank = false;
    ++vga.version;
}

// Word by word from the lowest address, so an overlapping move behaves as
// the processor's string move does.
void FbMoveWords(u16 dst, u16 src, u16 words) {
    vga.blank = false;
    for (u32 i = 0; i < words; ++i) {
        vga.fb[u16(dst + 2 * i)] = vga.fb[u16(src + 2 * i)];
        vga.fb[u16(dst + 2 * i + 1)] = vga.fb[u16(src + 2 * i + 1)];
    }
    ++vga.version;
}
