// The 8x8 font: a glyph for every code, glyphs that tell characters apart,
// box-drawing strokes that meet their neighbours, and a generator that
// refuses an incomplete drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/font8x8.h"
#include "tests/support/files.h"

namespace {

std::string Glyph(int code) { return std::string(reinterpret_cast<const char*>(&fontPatterns[code * 8]), 8); }
bool Blank(int code) { return Glyph(code) == std::string(8, '\0'); }
bool Pixel(int code, int x, int y) { return fontPatterns[code * 8 + y] & (0x80 >> x); }

}  // namespace

TEST(Font, EveryCodeButTheThreeBlanksHasAGlyph) {
    for (int code = 0; code < 256; ++code) {
        bool blank = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(Blank(code), blank) << "code " << std::hex << code;
    }
}

TEST(Font, LettersDigitsAndGermanCharactersAreAllDifferent) {
    std::string codes = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    codes += "\x84\x94\x81\x8E\x99\x9A\xE1";  // ä ö ü Ä Ö Ü ß
    std::set<std::string> seen;
    for (unsigned char c : codes) EXPECT_TRUE(seen.insert(Glyph(c)).second) << "code " << std::hex << int(c);
    // An umlaut is its vowel with marks above: the lower rows agree.
    for (auto pair : {std::make_pair(0x84, 'a'), std::make_pair(0x94, 'o'), std::make_pair(0x81, 'u')})
        EXPECT_EQ(Glyph(pair.first).substr(2), Glyph(pair.second).substr(2));
}

TEST(Font, BoxStrokesReachTheCellEdgesSoNeighboursJoin) {
    struct Case {
        int code;
        bool up, down, left, right;
    };
    const Case cases[] = {
        {0xC4, false, false, true, true}, {0xB3, true, true, false, false}, {0xDA, false, true, false, true},
        {0xD9, true, false, true, false}, {0xC5, true, true, true, true},   {0xCD, false, false, true, true},
        {0xBA, true, true, false, false}, {0xC9, false, true, false, true}, {0xBC, true, false, true, false},
        {0xCE, true, true, true, true},   {0xB5, true, true, true, false},  {0xD2, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        bool top = false, bottom = false, left = false, right = false;
        for (int i = 0; i < 8; ++i) {
            top |= Pixel(c.code, i, 0);
            bottom |= Pixel(c.code, i, 7);
            left |= Pixel(c.code, 0, i);
            right |= Pixel(c.code, 7, i);
        }
        EXPECT_EQ(top, c.up);
        EXPECT_EQ(bottom, c.down);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
    // Single and double horizontal lines meet the same strokes of the next cell.
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(Pixel(0xC4, 7, y), Pixel(0xC4, 0, y));
        EXPECT_EQ(Pixel(0xCD, 7, y), Pixel(0xBB, 0, y));
    }
}

TEST(Font, ShadesGetDarkerAndBlocksFillTheirHalves) {
    auto count = [](int code) {
        int n = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) n += Pixel(code, x, y);
        return n;
    };
    EXPECT_LT(count(0xB0), count(0xB1));
    EXPECT_LT(count(0xB1), count(0xB2));
    EXPECT_LT(count(0xB2), count(0xDB));
    EXPECT_EQ(count(0xDB), 64);
    for (int code : {0xDC, 0xDD, 0xDE, 0xDF}) EXPECT_EQ(count(code), 32);
}

// The generator fails the build on a drawing that lacks a code or has a
// short glyph, rather than leaving a hole in the table.
TEST(FontGenerator, RefusesADrawingWithAMissingCodeOrAShortGlyph) {
    std::string text = support::ReadFile(FONT_SOURCE);
    support::TempDir scratch("font_test");
    const std::string dir = scratch.path + "/";
    auto run = [&](const std::string& drawing) {
        support::WriteFile(dir + "font_case.txt", drawing);
        std::string command = std::string("\"") + CMAKE_PROGRAM + "\" -DIN=" + dir + "font_case.txt -DOUT=" + dir +
                              "font_case.cpp -P \"" + FONT_SCRIPT + "\" >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    };
    ASSERT_TRUE(run(text));
    EXPECT_NE(support::ReadFile(dir + "font_case.cpp").find("0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0x00,  // 41"), std::string::npos)
        << "the rows of A, top first, bit 7 leftmost";

    size_t heading = text.find("== 41");
    ASSERT_NE(heading, std::string::npos);
    size_t next = text.find("== 42");
    std::string withoutA = text.substr(0, heading) + text.substr(next);
    EXPECT_FALSE(run(withoutA));

    std::string shortA = text;
    size_t firstRow = shortA.find('\n', heading) + 1;
    shortA.erase(firstRow, 9);  // one row of eight and its line end
    EXPECT_FALSE(run(shortA));
}
