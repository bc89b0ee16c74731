// DOS paths and names as the programs build them: a directory and a name
// joined, the last backslash, the program's own directory, upper case.
#pragma once
#include "platform/text.h"

// out := dir + "\" + name. Every file a program names in a directory it
// knows (its own, the target's).
void JoinPath(Text& out, const Text& dir, const char* name);
// INSTALL's words for a path and its closing text: where the last "\" of
// path is; 0 without one.
u16 LastBackslash(const Text& path);
// The start of the menu and of INSTALL: the program's own path (parameter 0)
// cut before its last backslash, so never ending with one (C:\MENU.EXE gives
// C:). False, and result empty, for a path without a backslash (DOS 3 always
// passes a full one).
bool ProgramDirectory(Text& result);
// Letters a..z to A..Z in place; every other character unchanged (DOS names
// in CP437 keep their other letters). The menu's directories, CFGCHECK's
// words and paths.
void UpperCase(Text& t);
