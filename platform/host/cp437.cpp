// The PC screen's glyphs of code page 437 as Unicode code points.
#include "platform/host/cp437.h"

namespace host {

namespace {

// Bytes 00h-1Fh are drawn as symbols on the PC screen, 7Fh as a house.
const uint16_t lowGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Indexed by the byte less 80h: E1h is entry 97, 0x00DF. Each row comment names the first byte of
// a pair of rows.
const uint16_t highGlyphs[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Three bytes are enough, as every code point from the tables lies below 10000h. 0x2592 becomes E2
// 96 92.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

uint32_t Cp437ToUnicode(uint8_t ch) {
    if (ch < 0x20) return lowGlyphs[ch];
    // Must come before the ASCII test below, which would return 7Fh unchanged.
    if (ch == 0x7F) return 0x2302;
    if (ch < 0x80) return ch;
    return highGlyphs[ch - 0x80];
}

void AppendCp437AsUtf8(std::string& out, uint8_t ch) { AppendUtf8(out, Cp437ToUnicode(ch)); }

// Control codes and 7Fh given as code points match no glyph, so they return -1.
int UnicodeToCp437(uint32_t codePoint) {
    // Printable ASCII maps to itself; the symbols of 00h-1Fh are found by the
    // search below, so a typed control code never sneaks in as a glyph.
    if (codePoint >= 0x20 && codePoint < 0x7F) return int(codePoint);
    // Starts at 1 because byte 0 shows a blank, and 0x20 has already been answered with the space.
    for (int ch = 1; ch < 256; ++ch) {
        if (ch >= 0x20 && ch < 0x7F) continue;
        if (Cp437ToUnicode(uint8_t(ch)) == codePoint) return ch;
    }
    return -1;
}

// The caller keeps pos below text.size(). Each call moves pos at least one byte, which is what
// ends the loop in Utf8ToCp437.
int32_t NextUtf8(const std::string& text, size_t& pos) {
    uint8_t first = uint8_t(text[pos]);
    // Number of continuation bytes, told from the lead byte's top bits; -1 for a byte that cannot
    // start a sequence.
    int extra = first < 0x80 ? 0 : (first >> 5) == 6 ? 1 : (first >> 4) == 14 ? 2 : (first >> 3) == 30 ? 3 : -1;
    if (extra <= 0) { ++pos; return extra == 0 ? first : -1; }
    // Keeps the lead byte's payload bits: mask 1Fh, 0Fh or 07h for 1, 2 or 3 continuation bytes.
    uint32_t cp = first & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        // Only the lead byte is skipped, so the bytes after it are tried afresh: E2 41 gives -1,
        // then 'A'.
        if (pos + i >= text.size() || (uint8_t(text[pos + i]) & 0xC0) != 0x80) { ++pos; return -1; }
        cp = (cp << 6) | (uint8_t(text[pos + i]) & 0x3F);
    }
    pos += extra + 1;
    return int32_t(cp);
}

// text and out must be different strings, since out is emptied before text is read.
bool Utf8ToCp437(const std::string& text, std::string& out, char unknown) {
    bool all = true;
    out.clear();
    for (size_t pos = 0; pos < text.size();) {
        int32_t cp = NextUtf8(text, pos);
        // Codes below 20h, such as line breaks, pass through as the same byte; UnicodeToCp437
        // would refuse them. The negative test comes first because -1 is also below 20h.
        int ch = cp < 0 ? -1 : cp < 0x20 ? cp : UnicodeToCp437(uint32_t(cp));
        // A broken sequence can yield several of these: a lone E2 82 gives two.
        if (ch < 0) { all = false; ch = uint8_t(unknown); }
        out += char(ch);
    }
    return all;
}

}  // namespace host
