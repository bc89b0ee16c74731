// Reading text files line by line, the one set of rules for MIRSANT.DAT,
// MIRSANT.CFG and the configuration files: a line ends at a carriage return
// (a line feed directly after it belongs to the line end; a line feed
// anywhere else is an ordinary character); at most 255 characters are kept
// and the rest up to the line end is skipped; the file ends at its physical
// end or at the first Ctrl-Z; a last line without a line end is still a line.
// Any DOS error on open, read or close ends the program in the run-time
// error stop. The shared text reader (common/text_reader) does the reading.
#pragma once
#include "common/text_reader.h"

struct LineReader {
    TextReader text;
    char buffer[512];
};

// Opens the file for reading (the stop on failure).
void LineOpen(LineReader& r, const Text& path);
// True when nothing is left: the physical end or a Ctrl-Z is next.
bool LineAtEnd(LineReader& r);
// Reads the next line (without its line end) and goes past the line end.
void LineRead(LineReader& r, Text& line);
// Closes the file (the stop on failure).
void LineClose(LineReader& r);
