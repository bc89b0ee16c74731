/*
 * Builds and cuts DOS paths as plain text, without asking whether they exist.
 */
#include "common/paths.h"

#include "platform/dos_process.h"

void JoinPath(Text& out, const Text& dir, const char* name) {
    TextCopy(out, dir);
    TextAppendChar(out, '\\');
    TextAppend(out, name);
}

// Whether path has a backslash, and where the last one is.
static bool FindLastBackslash(const Text& path, u16& at) {
    for (u16 i = path.len; i-- > 0;)
        if (path.ch[i] == '\\') {
            at = i;
            return true;
        }
    return false;
}

// 0 can also mean a backslash at the very start; ProgramDirectory needs the difference.
u16 LastBackslash(const Text& path) {
    u16 at = 0;
    FindLastBackslash(path, at);
    return at;
}

bool ProgramDirectory(Text& result) {
    PrcProgramPath(result);
    u16 at = 0;
    const bool found = FindLastBackslash(result, at);
    TextCut(result, at);
    return found;
}

void UpperCase(Text& t) {
    for (u16 i = 0; i < t.len; ++i) t.ch[i] = UpperAscii(t.ch[i]);
}
