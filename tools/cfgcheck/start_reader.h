// Reading a start file line by line as DOS reads it at boot: a line ends at a
// carriage return, a line feed, or the two together (files written on other
// systems end their lines with a line feed alone); the file ends at its
// physical end or at the first Ctrl-Z. Lines longer than 255 characters keep
// their start and are marked cut, so that a long line never swallows the
// next one. Errors are returned, not stopped on: the checker reports them.
#pragma once
#include "platform/text.h"

struct StartReader {
    u16 handle;
    u16 fill;    // bytes in buffer
    u16 next;    // next unread byte in buffer
    bool ended;  // physical end, Ctrl-Z or a read error seen
    u16 error;   // the DOS error of a failed read, else 0
    char buffer[512];
};

// Opens the file for reading: 0 or the DOS error (2: there is no such file).
u16 StartOpen(StartReader& r, const Text& path);
// The next line without its line end; false when none is left (check
// r.error: a read error ends the file too). cut: the line had more than 255
// characters and only its first 255 are in line.
bool StartReadLine(StartReader& r, Text& line, bool& cut);
// Closes the file. A failed close of a file only read changes nothing.
void StartClose(StartReader& r);
