#include "tools/countdown/count_parameter.h"

namespace {

// The digit's value in the base, or -1.
int DigitValue(char c, u32 base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

u16 CountFromParameter(const Text& word) {
    u16 i = 0;
    while (i < word.len && word.ch[i] == ' ') ++i;
    bool negative = false;
    if (i < word.len && (word.ch[i] == '+' || word.ch[i] == '-')) negative = word.ch[i++] == '-';
    u32 base = 10;
    if (i < word.len && word.ch[i] == '$') {
        base = 16;
        ++i;
    }
    // Decimal values must stay below 2^31; hexadecimal ones may use all 32 bits
    // (so $FFFFFFFF is -1).
    const u32 limit = base == 10 ? 0x7FFFFFFFu : 0xFFFFFFFFu;
    if (i >= word.len) return 0;
    u32 magnitude = 0;
    for (; i < word.len; ++i) {
        const int d = DigitValue(word.ch[i], base);
        if (d < 0) return 0;
        // Tested before multiplying, so that magnitude cannot wrap: 2147483647 passes because
        // 214748364 equals (limit - 7) / 10, while a last digit 8 lowers that bound to 214748363
        // and gives 0.
        if (magnitude > (limit - u32(d)) / base) return 0;
        magnitude = magnitude * base + u32(d);
    }
    // Unsigned subtraction gives the two's complement: "-1" becomes 0xFFFFFFFF and returns 65535.
    const u32 value = negative ? 0u - magnitude : magnitude;
    return u16(value & 0xFFFF);
}
