// INSTALL's file steps. Each returns 0 or an error number: a DOS error, or
// DiskFullError when a write moved fewer bytes than asked (DOS reports a
// full disk that way, without an error).
#pragma once
#include "platform/text.h"

enum : u16 { DiskFullError = 101 };

// Any entry of that name (file or directory).
bool EntryExists(const Text& path);
// A new file to with the bytes of from; a missing from gives an empty file
// when missingIsEmpty. A failed copy leaves no file to behind.
u16 CopyNewFile(const Text& from, const Text& to, bool missingIsEmpty);
// A new file to holding text (CP437, lines already ending in CR LF).
u16 WriteNewFile(const Text& to, const char* text);
// Puts the finished file temp in the place of to (an old to goes first).
u16 ReplaceWith(const Text& temp, const Text& to);
// dir + "\" + name.
void JoinPath(Text& out, const Text& dir, const char* name);
