// The countdown's parameter conversion against a plain reference of the
// same rules, computed in 64 bits.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/command_words.h"
#include "tools/countdown/count_parameter.h"

namespace {

int Digit(char c, int base) {
    int v = c >= '0' && c <= '9' ? c - '0'
          : c >= 'a' && c <= 'f' ? c - 'a' + 10
          : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
    return v < base ? v : -1;
}

// Blanks, an optional sign, decimal digits or "$" and hex digits, nothing
// after; the value as signed 32 bits (else 0), low 16 bits.
uint16_t Reference(const Text& w) {
    size_t i = 0, n = w.len;
    while (i < n && w.ch[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (w.ch[i] == '+' || w.ch[i] == '-')) negative = w.ch[i++] == '-';
    int base = 10;
    if (i < n && w.ch[i] == '$') { base = 16; ++i; }
    if (i == n) return 0;
    unsigned long long value = 0;
    for (; i < n; ++i) {
        int d = Digit(w.ch[i], base);
        if (d < 0) return 0;
        value = value * base + d;
        if (value > 0xFFFFFFFFull) return 0;
    }
    long long v;
    if (base == 10) {
        if (value >= 0x80000000ull) return 0;
        v = (long long)value;
    } else {
        v = (long long)(int32_t)(uint32_t)value;
    }
    if (negative) v = -v;
    return uint16_t(uint32_t(int32_t(v)) & 0xFFFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Text commandLine, word;
    TextClear(commandLine);
    for (size_t i = 0; i < size && i < TextCapacity; ++i) TextAppendChar(commandLine, char(data[i]));
    FirstWord(commandLine, word, ControlBlanks);
    if (word.len > commandLine.len) std::abort();
    for (int i = 0; i < word.len; ++i)
        if ((unsigned char)word.ch[i] <= 32) std::abort();
    if (CountFromParameter(word) != Reference(word)) std::abort();
    return 0;
}
