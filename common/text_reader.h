// Reading a text file through a buffer the caller gives: a byte or a line at
// a time, up to its physical end or, where the caller asks, its first Ctrl-Z.
// Errors are kept, not stopped on: each program acts on them its own way.
// Used by the menu's line reader, CFGCHECK's start-file check and INSTALL's
// count of MIRSANT.DAT's lines and MENU.BAT rewrite.
#pragma once
#include "platform/text.h"

struct TextReader {
    u16 handle;
    char* buffer;
    u16 size;        // of buffer
    u16 fill;        // bytes in buffer
    u16 next;        // next unread byte in buffer
    bool ctrlZEnds;  // a Ctrl-Z ends the file
    bool ended;      // physical end, Ctrl-Z or a read error seen
    bool afterCr;    // the last line ended at a CR: a line feed next belongs to it
    u16 error;       // the DOS error of a failed read, else 0
};

// Where a line ends. A line feed directly after a carriage return belongs to
// its line end under both rules.
enum LineEnds : u8 {
    // At a carriage return; a line feed anywhere else is an ordinary
    // character: the menu's data files, and INSTALL counting MIRSANT.DAT's
    // lines as the menu will.
    CrEnds,
    // At a carriage return or a line feed, as DOS reads its start files at
    // boot (files written on other systems end lines with a line feed
    // alone): CFGCHECK, and INSTALL reading MENU.BAT.
    AnyEnds,
};

// Opens the file for reading through buffer (size bytes): 0 or the DOS error
// of the open (2: there is no such file).
u16 ReaderOpen(TextReader& r, const Text& path, char* buffer, u16 size, bool ctrlZEnds);
// Makes r.buffer[r.next] readable, reading more when the buffer is used up;
// false once the file has ended (then check r.error).
bool ReaderFill(TextReader& r);
// The next line without its line end; false when none is left, and also for
// a line a read error cut off (check r.error). cut: the line had more than 255
// characters and only its first 255 are in line; the rest up to its end is
// skipped, so that a long line never swallows the next one.
bool ReaderLine(TextReader& r, Text& line, bool& cut, LineEnds ends);
// Closes the file: 0 or the DOS error.
u16 ReaderClose(TextReader& r);
