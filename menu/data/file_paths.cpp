#include "menu/data/file_paths.h"

#include "common/file_entries.h"
#include "common/paths.h"
#include "menu/base/ending.h"
#include "menu/base/state.h"

void ProgramFilePath(const char* name, Text& path) { JoinPath(path, programDir, name); }

void FileProblem(const Text& path) {
    Text message;
    TextSet(message, "Problem mit der Datei: ");
    TextAppendText(message, path);
    FatalError(message);
}

void RequireDataFile(const char* name, Text& path) {
    ProgramFilePath(name, path);
    if (!AnyEntryExists(path)) FileProblem(path);
}
