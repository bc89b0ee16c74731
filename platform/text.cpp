/*
 * Builds length-counted strings in place within a fixed capacity. The appending functions stop at
 * TextCapacity and write the zero at ch[len], which has room even at length 255.
 */
#include "platform/text.h"

void TextClear(Text& t) {
    t.len = 0;
    t.ch[0] = 0;
}

void TextAppendChar(Text& t, char c) {
    if (t.len >= TextCapacity) return;
    t.ch[t.len++] = c;
    t.ch[t.len] = 0;
}

void TextAppend(Text& t, const char* s) {
    while (*s && t.len < TextCapacity) t.ch[t.len++] = *s++;
    t.ch[t.len] = 0;
}

void TextSet(Text& t, const char* s) {
    TextClear(t);
    TextAppend(t, s);
}

void TextAppendText(Text& t, const Text& s) {
    for (u16 i = 0; i < s.len && t.len < TextCapacity; ++i) t.ch[t.len++] = s.ch[i];
    t.ch[t.len] = 0;
}

void TextCopy(Text& t, const Text& src) {
    // Clearing t would empty src too, and the text would be lost.
    if (&t == &src) return;
    TextClear(t);
    TextAppendText(t, src);
}

void TextAppendUnsigned(Text& t, u32 n) {
    // Ten digits hold the largest u32, 4294967295. They arrive lowest first, 120 as 0, 2, 1, and
    // are appended backwards.
    char digits[10];
    u8 count = 0;
    do {
        digits[count++] = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) TextAppendChar(t, digits[--count]);
}

void TextCut(Text& t, u16 n) {
    if (n < t.len) {
        t.len = u8(n);
        t.ch[n] = 0;
    }
}

u16 CStrLength(const char* s) {
    u16 n = 0;
    while (s[n]) ++n;
    return n;
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
