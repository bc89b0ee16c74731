// MENU.BAT with full paths: the floppy's MENU.BAT calls its programs by bare
// name, which works only from their own directory (elsewhere it says what to
// run). Called by INSTALL.
#pragma once
#include "platform/text.h"

// line: one line of MENU.BAT without its line end. Every word that names one
// of the kit's programs (MIRSANT.COM, the helpers, M_EDIT.BAT) or the list
// file its set-up check looks for gets dir and a backslash in front. REM
// lines stay as they are. The directory is always
// "X:\MIRSANT", so MENU.BAT's lines stay within a batch line's 127
// characters (its test checks the longest).
void WithFullPaths(const Text& line, const Text& dir, Text& out);
