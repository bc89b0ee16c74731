/*
 * Splits a line into words by one scan that can resume where the last call stopped.
 */
#include "common/command_words.h"

static bool IsBlank(char c, WordBlanks blanks) {
    // Without the cast, a signed char from 128 up would be negative and count as blank.
    if (blanks == ControlBlanks) return u8(c) <= ' ';
    return c == ' ' || (c == '\t' && blanks == SpaceTabBlanks);
}

u16 NextWord(const Text& line, u16 from, Text& word, WordBlanks blanks) {
    TextClear(word);
    u16 i = from;
    for (; i < line.len; ++i) {
        const char c = line.ch[i];
        if (!IsBlank(c, blanks)) TextAppendChar(word, c);
        else if (word.len != 0) break;
    }
    return i;
}

void FirstWord(const Text& line, Text& word, WordBlanks blanks) { NextWord(line, 0, word, blanks); }
