// Text: a length and up to 255 CP437 characters, the string type of all
// programs. Joining cuts after 255 characters. Shared code of both builds.
#pragma once
#include "platform/types.h"

enum { TextCapacity = 255 };

struct Text {
    u8 len;
    char ch[TextCapacity + 1];  // ch[len] is kept 0 so a Text can be passed to DOS as ASCIIZ
};

// Empty text.
void TextClear(Text& t);
// t := the zero-terminated string s (cut after 255 characters).
void TextSet(Text& t, const char* s);
// t := src.
void TextCopy(Text& t, const Text& src);
// Appends; everything beyond character 255 is cut off.
void TextAppend(Text& t, const char* s);
void TextAppendText(Text& t, const Text& s);
void TextAppendChar(Text& t, char c);
// Appends n in decimal (no leading zeros; "0" for 0).
void TextAppendUnsigned(Text& t, u32 n);
// Keeps the first n characters.
void TextCut(Text& t, u16 n);
// Length of a zero-terminated string.
u16 CStrLength(const char* s);
// c in upper case (a to z only: DOS names in CP437 keep their other letters).
char UpperAscii(char c);
