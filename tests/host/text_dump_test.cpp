// The text screen: start from the options, teletype output and the dump
// format (25 lines of 80 characters, an empty line, 25 lines of 160 hex digits).
#include <iconv.h>

#include "host_fixture.h"
#include "platform/host/cp437.h"
#include "platform/text_screen.h"
#include "platform/video_bios.h"

using hosttest::Start;

namespace {

// Counts UTF-8 characters (not bytes).
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(TextDump, FormatCharactersAndAttributes) {
    hosttest::TempDir dir;
    Start({"--screen-attr", "1E"});
    TxsSetCell(0, 0x4F84);                   // ä, white on red, top left
    TxsSetCell(24 * 80 + 79, 0x07C9);        // ╔ bottom right
    TxsSetCell(2 * 80 + 5, 0x0700);          // NUL shows as a blank
    ASSERT_TRUE(host::TextWriteDump(dir / "dump"));
    std::vector<std::string> lines = hosttest::Lines(hosttest::ReadFile(dir / "dump"));
    ASSERT_EQ(lines.size(), 51u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(CodePoints(lines[i]), 80u) << i;
    EXPECT_EQ(lines[25], "");
    for (int i = 26; i < 51; ++i) EXPECT_EQ(lines[i].size(), 160u) << i;
    EXPECT_EQ(lines[0].substr(0, 3), "\xC3\xA4 ");
    EXPECT_EQ(lines[24].substr(lines[24].size() - 3), "\xE2\x95\x94");
    EXPECT_EQ(lines[2], std::string(80, ' '));
    EXPECT_EQ(lines[26].substr(0, 6), "4F1E1E");
    EXPECT_EQ(lines[50].substr(154), "1E1E07");
    EXPECT_EQ(lines[28].substr(8, 6), "1E071E");
}

TEST(TextScreen, StartsFromCursorOptionAndTeletypeWrapsAndScrolls) {
    Start({"--cursor", "25,79", "--screen-attr", "17"});
    u8 row, col;
    VidGetCursorPos(row, col);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(col, 78);
    TxsSetCell(24 * 80 + 78, 0x4F20);
    host::TextTeletype('A');
    host::TextTeletype('B');  // last column: wraps, and the screen scrolls
    VidGetCursorPos(row, col);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(TxsGetCell(23 * 80 + 78), 0x4F41) << "teletype keeps the cell's attribute; scrolled up a row";
    EXPECT_EQ(TxsGetCell(23 * 80 + 79), 0x1742);
    EXPECT_EQ(TxsGetCell(24 * 80 + 0), 0x1720);
    host::TextTeletype('x');
    host::TextTeletype(8);
    host::TextTeletype('y');
    host::TextTeletype('\r');
    host::TextTeletype('z');
    EXPECT_EQ(TxsGetCell(24 * 80 + 0), 0x177A);
    EXPECT_EQ(TxsGetCell(24 * 80 + 1), 0x1720);
    host::TextScreenReset(3);
    EXPECT_EQ(TxsGetCell(0), 0x0720);
    VidGetCursorPos(row, col);
    EXPECT_EQ(row + col, 0);
}

TEST(TextScreen, CellsBeyondTheScreenAreIgnored) {
    Start({});
    TxsSetCell(2000, 0x1234);
    EXPECT_EQ(TxsGetCell(1999), 0x0720);
    EXPECT_NE(TxsGetCell(2000), 0x1234);
}

// The printable half of the table against the C library's own IBM437.
TEST(Cp437, PrintableGlyphsMatchTheSystemConverter) {
    iconv_t cd = iconv_open("UTF-8", "IBM437");
    ASSERT_NE(cd, (iconv_t)-1);
    for (int ch = 0x20; ch < 0x100; ++ch) {
        if (ch == 0x7F) continue;  // a control code there, the house glyph on the screen
        char in[1] = {char(ch)}, out[8];
        char *ip = in, *op = out;
        size_t il = 1, ol = sizeof out;
        ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), size_t(-1)) << ch;
        std::string mine;
        host::AppendCp437AsUtf8(mine, uint8_t(ch));
        EXPECT_EQ(mine, std::string(out, op)) << std::hex << ch;
    }
    iconv_close(cd);
}

TEST(Cp437, RoundTripAndUnknownCharacters) {
    for (int ch = 1; ch < 256; ++ch) {
        if (ch < 0x20) continue;
        EXPECT_EQ(host::UnicodeToCp437(host::Cp437ToUnicode(uint8_t(ch))), ch) << ch;
    }
    std::string out;
    EXPECT_FALSE(host::Utf8ToCp437("a\xE2\x82\xAC" "b\xFF", out));
    EXPECT_EQ(out, "a?b?");
    EXPECT_TRUE(host::Utf8ToCp437("\xC3\x9F\xE2\x95\x90", out));
    EXPECT_EQ(out, "\xE1\xCD");
}

}  // namespace
