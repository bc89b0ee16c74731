// The countdown's parameter: first word of the command line, then the number.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "common/command_words.h"
#include "tests/support/text.h"
#include "tools/countdown/count_parameter.h"

namespace {

using support::ToText;

u16 Count(const std::string& word) { return CountFromParameter(ToText(word)); }

// Copies by length, so the result holds exactly the bytes FirstWord left in the word, control
// characters and upper half included.
std::string First(const std::string& line) {
    Text word;
    FirstWord(ToText(line), word, ControlBlanks);
    return std::string(word.ch, word.len);
}

// A malformed or out-of-range word gives 0, and an accepted value keeps only its low 16 bits:
// 70000 - 65536 = 4464.
TEST(CountParameter, ConvertsAsTheBatchFilesExpect) {
    const struct {
        const char* word;
        u16 count;
    } cases[] = {
        {"", 0},           {"0", 0},           {"10s", 0},          {"abc", 0},
        {"5", 5},          {"+5", 5},          {"0005", 5},         {"   7", 7},
        {"$1E", 30},       {"$1e", 30},        {"+$1E", 30},        {"-$1", 65535},
        {"65535", 65535},  {"65536", 0},       {"70000", 4464},     {"-1", 65535},
        {"-0", 0},         {"-65535", 1},      {"$", 0},            {"+", 0},
        {"-", 0},          {"+-5", 0},         {"$$1", 0},          {"1$", 0},
        {"0x10", 0},       {"$1G", 0},         {"5 ", 0},           {"1.5", 0},
        {"$FFFFFFFF", 65535},                  {"$0000000000012", 18},
        {"$100000000", 0}, {"$80000000", 0},   {"$80000001", 1},    {"-$80000000", 0},
        {"2147483647", 65535},                 {"2147483648", 0},   {"-2147483647", 1},
        {"-2147483648", 0},                    {"00000000000000000009", 9},
        {"4294967301", 0}, {"99999999999999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Count(c.word), c.count) << '"' << c.word << '"';
}

TEST(CountParameter, FirstWordEndsAtAnyControlCharacterOrBlank) {
    EXPECT_EQ(First(""), "");
    EXPECT_EQ(First("   "), "");
    EXPECT_EQ(First(" 30"), "30");
    // The tab and 0x01 before the word are skipped and the next tab ends it. The literal is split
    // because \x would otherwise take the digits 12 into the escape.
    EXPECT_EQ(First("\t\x01" "12\t99"), "12");
    EXPECT_EQ(First("12\r"), "12");
    EXPECT_EQ(First(" $1E 5 6"), "$1E");
    // Characters of the upper half are part of a word, not separators.
    EXPECT_EQ(First(" 1\x84" "2 3"), "1\x84" "2");
    // 0x84 is no digit, so the whole word counts as 0 instead of stopping at the leading 1.
    EXPECT_EQ(Count(First(" 1\x84" "2 3")), 0);
}

// An independent model in 64-bit arithmetic, against random words made mostly
// of the characters the conversion cares about, many of them near the limits.
u16 Model(const std::string& s) {
    // Only leading blanks are skipped; a later one reaches the digit loop and makes the word 0, as
    // in "5 ".
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    // At most one sign is taken, and it must stand before the $: in "+-5" the minus fails as a
    // digit.
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == s.size()) return 0;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return 0;
        v = v * uint64_t(base) + uint64_t(d);
        // The cap keeps the next step at or below 2^33 * 16 + 15, so a word of any length cannot
        // wrap 64 bits back into range.
        if (v > (1ull << 33)) v = 1ull << 33;  // stays beyond every limit
    }
    // The limits differ by base and apply before the sign: 2147483649 gives 0, while $80000001
    // passes and gives 1.
    if (base == 10 && v >= (1ull << 31)) return 0;
    if (base == 16 && v > 0xFFFFFFFFull) return 0;
    // Unsigned negation wraps modulo 2^32: for -65535 it gives 0xFFFF0001, whose low half is 1.
    const uint32_t value = negative ? uint32_t(0) - uint32_t(v) : uint32_t(v);
    return u16(value);
}

TEST(CountParameter, AgreesWithModelOnRandomWords) {
    // The fixed seed gives the same words in every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    const std::string alphabet = "0123456789abcdefABCDEFxg$+- ";
    for (int n = 0; n < 200000; ++n) {
        std::string w;
        if (n % 3 == 0) {
            // Around the decimal and hexadecimal limits.
            static const char* const stems[] = {"214748364", "429496729", "$FFFFFFF", "$7FFFFFF", "$1000000"};
            w = stems[rng() % 5];
            // The last digit decides the side of the limit: 214748364 with 7 is accepted, with 8
            // it gives 0, and with a letter it is malformed.
            w += "0123456789ABCDEF"[rng() % 16];
            if (rng() % 4 == 0) w = (rng() % 2 ? "-" : "+") + w;
            if (rng() % 4 == 0) w += "0123456789"[rng() % 10];
        } else {
            // Lengths run from 0 to 11, so the empty word is tried too.
            const int len = int(rng() % 12);
            for (int k = 0; k < len; ++k) w += alphabet[rng() % alphabet.size()];
        }
        ASSERT_EQ(Count(w), Model(w)) << '"' << w << '"';
    }
}

}  // namespace
