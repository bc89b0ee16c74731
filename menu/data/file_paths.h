// Paths of the menu's files in its own directory.
#pragma once
#include "platform/text.h"

// The data files and the editor batch file: path := programDir + "\" + name.
void ProgramFilePath(const char* name, Text& path);
// The three data file readers, before opening: path := the file's full path;
// a missing file ends the program through FatalError naming it.
void RequireDataFile(const char* name, Text& path);
// Every "Problem mit der Datei: " report: ends the program naming path.
[[noreturn]] void FileProblem(const Text& path);
