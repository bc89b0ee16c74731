#include "tools/install/menu_paths.h"

#include "generated/kit_files.h"

namespace {

// The kit's programs (cmake/Kit.cmake), and the files of the set-up that
// MENU.BAT names: the editor batch the menu writes and the list its set-up
// check looks for.
#define PROGRAM_NAME(name) name,
const char* const programNames[] = {MIRSANT_KIT_PROGRAM(PROGRAM_NAME) "M_EDIT.BAT", "MIRSANT.DAT"};

bool IsRem(const Text& line) {
    u16 i = 0;
    while (i < line.len && (line.ch[i] == ' ' || line.ch[i] == '@')) ++i;
    const char rem[] = "REM";
    for (u16 k = 0; k < 3; ++k)
        if (i + k >= line.len || UpperAscii(line.ch[i + k]) != rem[k]) return false;
    // A longer word such as REMOVE is no remark, so a space or the line's end must follow.
    return i + 3 == line.len || line.ch[i + 3] == ' ';
}

// The length of the program name that begins at line[at] as a whole word, 0
// when none does.
u16 NameAt(const Text& line, u16 at) {
    // A name behind a backslash therefore gets no second path.
    if (at > 0 && line.ch[at - 1] != ' ') return 0;
    for (const char* name : programNames) {
        u16 n = CStrLength(name);
        if (at + n > line.len) continue;
        u16 k = 0;
        while (k < n && UpperAscii(line.ch[at + k]) == name[k]) ++k;
        if (k == n && (at + n == line.len || line.ch[at + n] == ' ')) return n;
    }
    return 0;
}

}  // namespace

void WithFullPaths(const Text& line, const Text& dir, Text& out) {
    TextClear(out);
    if (IsRem(line)) {
        TextCopy(out, line);
        return;
    }
    for (u16 i = 0; i < line.len;) {
        if (u16 n = NameAt(line, i)) {
            TextAppendText(out, dir);
            TextAppendChar(out, '\\');
            for (u16 k = 0; k < n; ++k) TextAppendChar(out, line.ch[i + k]);
            // Goes on behind the name, which is copied already.
            i = u16(i + n);
        } else {
            TextAppendChar(out, line.ch[i++]);
        }
    }
}
