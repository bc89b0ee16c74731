// INSTALL's file steps. Each returns 0 or an error number: a DOS error, or
// ErrorDiskFull (common/exit_codes.h) when a write moved fewer bytes than
// asked (DOS reports a full disk that way, without an error). Every file is
// written whole under a temporary name first; only ReplaceWith gives it its
// own name.
#pragma once
#include "common/exit_codes.h"
#include "platform/text.h"

// The size of a file; 0 when there is none.
u32 FileBytes(const Text& path);
// Opens and reads the whole file, as the copy will: its size, or the error
// of the open or of a read. Called before anything is written, so that a
// file DOS lists but will not give out stops the run with nothing made.
u16 ReadableBytes(const Text& path, u32& bytes);
// The lines of the file under the menu's text-line rules (a line ends at a
// CR, the file at its end or a Ctrl-Z), counted up to 10: fewer is a list
// the menu rejects.
u16 CountListLines(const Text& path, u16& lines);
// Whether two files hold the same bytes (a missing file is never the same).
u16 SameBytes(const Text& a, const Text& b, bool& same);
// A new file to with the bytes of from; an empty one when from is null.
// readFailed tells a failing open or read of from from a failing write. A
// failed copy leaves no file to behind.
u16 CopyNewFile(const Text* from, const Text& to, bool& readFailed);
// A new file to holding text (CP437, lines already ending in CR LF).
u16 WriteNewFile(const Text& to, const char* text);

// Where MENU.BAT with full paths goes: written to out, compared with the
// open file compare (either handle 0 for none); bytes counts it.
struct BatchSink {
    u16 out, compare;
    bool differs;
    u32 bytes;
};
// MENU.BAT from, every call of a kit program by its full path in dir, into
// the sink. readFailed as for CopyNewFile.
u16 WriteMenuBatch(const Text& from, const Text& dir, BatchSink& sink, bool& readFailed);

// Puts the finished file temp in the place of to. An old to first steps
// aside as backup, so that at every moment the file is under its own name or
// under backup with the new one whole as temp; RestoreBackup finishes either
// state on the next run.
u16 ReplaceWith(const Text& temp, const Text& to, const Text& backup);
// What a replacement cut short left: the old file back under its name, or,
// when the new one had its name already, the old one gone. 0 or the error.
u16 RestoreBackup(const Text& to, const Text& backup, bool& acted);
