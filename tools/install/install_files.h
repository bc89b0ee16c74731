// INSTALL's file steps. Each returns 0 or an error number: a DOS error, or
// DiskFullError when a write moved fewer bytes than asked (DOS reports a
// full disk that way, without an error). Every file is written whole under
// a temporary name first; only ReplaceWith gives it its own name.
#pragma once
#include "platform/text.h"

enum : u16 { DiskFullError = 101 };

// Any entry of that name (file or directory).
bool EntryExists(const Text& path);
// The size of a file; 0 when there is none.
u32 FileBytes(const Text& path);
// A new file to with the bytes of from; a missing from gives an empty file
// when missingIsEmpty. A failed copy leaves no file to behind.
u16 CopyNewFile(const Text& from, const Text& to, bool missingIsEmpty);
// A new file to holding text (CP437, lines already ending in CR LF).
u16 WriteNewFile(const Text& to, const char* text);
// MENU.BAT from with every call of a kit program by its full path in dir:
// a new file to, or, when to is null, nothing written. bytes: the size of
// the result either way.
u16 WriteMenuBatch(const Text& from, const Text& dir, const Text* to, u32& bytes);
// Puts the finished file temp in the place of to (an old to goes first).
u16 ReplaceWith(const Text& temp, const Text& to);
// Deletes the file if it is there, also a read-only one; the outcome is
// not looked at (used on the way out of a failure).
void RemoveFile(const Text& path);
// dir + "\" + name.
void JoinPath(Text& out, const Text& dir, const char* name);
// Where the last "\" of path is; 0 without one.
u16 LastBackslash(const Text& path);
