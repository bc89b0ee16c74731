#include "tools/cfgcheck/start_check.h"

#include "common/paths.h"
#include "common/text_reader.h"
#include "platform/dos_file.h"
#include "tools/cfgcheck/start_lines.h"

namespace {

// Every file but a directory or a volume label; hidden ones load as well.
const u16 anyFile = DosAttrReadOnly | DosAttrHidden | DosAttrSystem | DosAttrArchive;

// An IF EXIST of AUTOEXEC.BAT: a file (exact) or, for "DIR\NUL" and wild
// cards, everything below DIR\ (prefix).
struct Guard {
    Text path;
    bool prefix;
};
enum { GuardCapacity = 24 };
Guard guards[GuardCapacity];
u16 guardCount;
bool guardsOverflowed;  // more IF EXIST than kept: every program may be guarded

// The start files as DOS reads them at boot: a line ends at a CR, an LF or
// both, the file at a Ctrl-Z.
TextReader reader;
char readerBuffer[512];
Text line, word;
StartFinding finding;

bool Rooted(const Text& name) { return name.len > 2 && name.ch[1] == ':' && name.ch[2] == '\\'; }

// Where DOS finds name at boot: a drive and a backslash as written; from
// the root ("\..."), a drive alone ("C:X") or neither in the target's root
// (every current directory is a root then). False when it does not fit.
bool FullPath(const Text& name, const Text& root, Text& out) {
    if (Rooted(name)) {
        TextCopy(out, name);
        return true;
    }
    TextClear(out);
    u16 from = 0;
    if (name.len > 1 && name.ch[1] == ':') {
        TextAppendChar(out, name.ch[0]);
        TextAppendChar(out, ':');
        from = 2;
    } else {
        TextAppendText(out, root);
    }
    const bool backslash = name.ch[from] != '\\';
    if (out.len + backslash + name.len - from > TextCapacity) return false;
    if (backslash) TextAppendChar(out, '\\');
    for (u16 k = from; k < name.len; ++k) TextAppendChar(out, name.ch[k]);
    return true;
}

// The target without a closing backslash: "C:" or "C:\DIR".
void TargetRoot(const Text& target, Text& root) {
    TextCopy(root, target);
    if (root.len > 2 && root.ch[root.len - 1] == '\\') TextCut(root, root.len - 1);
}

// 0 there, DosErrFileNotFound missing, else the error of the search.
u16 Search(const Text& path) {
    const u16 e = FilFindFirst(path, anyFile);
    return e == DosErrFileNotFound || e == DosErrPathNotFound || e == DosErrNoMoreFiles ? u16(DosErrFileNotFound) : e;
}

bool LastPartHasDot(const Text& path) {
    for (u16 k = path.len; k > 0 && path.ch[k - 1] != '\\'; --k)
        if (path.ch[k - 1] == '.') return true;
    return false;
}

// COMMAND.COM completes a program name without extension with .COM, .EXE
// or .BAT, in that order.
u16 SearchProgram(const Text& path) {
    static const char* const extensions[] = {".COM", ".EXE", ".BAT"};
    static Text candidate;
    u16 result = DosErrFileNotFound;
    for (const char* ext : extensions) {
        TextCopy(candidate, path);
        TextAppend(candidate, ext);
        const u16 e = Search(candidate);
        if (e == 0) return 0;
        if (e != DosErrFileNotFound) result = e;
    }
    return result;
}

// Tests finding.path and hands on what is not there or cannot be tested.
void Test(FindingSink sink) {
    u16 e = DriveError(finding.path.ch[0]);
    if (e == 0) e = finding.anyExtension ? SearchProgram(finding.path) : Search(finding.path);
    if (e == 0) return;
    finding.error = e == DosErrFileNotFound ? 0 : e;
    sink(finding);
}

bool StartsWith(const Text& t, const Text& start) {
    if (start.len > t.len) return false;
    for (u16 k = 0; k < start.len; ++k)
        if (t.ch[k] != start.ch[k]) return false;
    return true;
}

bool Guarded(const Text& program, bool anyExtension) {
    static Text upper;
    if (guardsOverflowed) return true;
    TextCopy(upper, program);
    UpperCase(upper);
    for (u16 g = 0; g < guardCount; ++g) {
        const Text& p = guards[g].path;
        if (guards[g].prefix ? StartsWith(upper, p) : StartsWith(p, upper) && p.len == upper.len) return true;
        // IF EXIST C:\X.EXE guards the program C:\X.
        if (anyExtension && !guards[g].prefix && StartsWith(p, upper) && p.len == upper.len + 4 &&
            p.ch[upper.len] == '.')
            return true;
    }
    return false;
}

void AddGuard(const Text& root) {
    if (!(Rooted(word) || word.ch[0] == '\\')) return;
    if (guardCount == GuardCapacity || !FullPath(word, root, guards[guardCount].path)) {
        guardsOverflowed = true;
        return;
    }
    Guard& g = guards[guardCount];
    UpperCase(g.path);
    u16 last = g.path.len;
    while (last > 0 && g.path.ch[last - 1] != '\\') --last;
    bool wild = false;
    for (u16 k = last; k < g.path.len; ++k) wild = wild || g.path.ch[k] == '*' || g.path.ch[k] == '?';
    const bool nul = g.path.len - last == 3 && g.path.ch[last] == 'N' && g.path.ch[last + 1] == 'U' &&
                     g.path.ch[last + 2] == 'L';
    g.prefix = wild || nul;
    if (g.prefix) TextCut(g.path, last);
    ++guardCount;
}

// One pass over the open file: each line to the visitor with its number.
template <typename Visit>
u16 EachLine(const Text& path, Visit visit) {
    if (u16 e = ReaderOpen(reader, path, readerBuffer, sizeof readerBuffer, true)) return e;
    bool cut;
    for (u32 number = 1; ReaderLine(reader, line, cut, AnyEnds); ++number) visit(number, cut);
    ReaderClose(reader);  // a failed close of a file only read changes nothing
    return reader.error;
}

}  // namespace

void StartFilePath(const Text& target, StartFile file, Text& path) {
    TargetRoot(target, path);
    TextAppend(path, file == StartConfigSys ? "\\CONFIG.SYS" : "\\AUTOEXEC.BAT");
}

u16 DriveError(char letter) {
    static Text root;
    TextClear(root);
    TextAppendChar(root, letter);
    TextAppend(root, ":\\*.*");
    const u16 e = FilFindFirst(root, anyFile | DosAttrDirectory | DosAttrVolume);
    return e == DosErrFileNotFound || e == DosErrNoMoreFiles ? 0 : e;
}

u16 CheckStartFile(const Text& target, StartFile file, FindingSink sink) {
    static Text path, root;
    StartFilePath(target, file, path);
    TargetRoot(target, root);
    finding.file = file;
    if (file == StartConfigSys)
        return EachLine(path, [&](u32 number, bool cut) {
            if (!ConfigLineFile(line, cut, word) || !FullPath(word, root, finding.path)) return;
            finding.line = number;
            finding.anyExtension = false;
            Test(sink);
        });

    guardCount = 0;
    guardsOverflowed = false;
    if (u16 e = EachLine(path, [&](u32, bool cut) {
            if (BatchLineWord(line, cut, word) == BatchExistTest) AddGuard(root);
        }))
        return e;
    // After a change to another drive a name from the root ("\...") may
    // mean any drive: a GOTO can come from anywhere.
    bool driveKnown = true;
    return EachLine(path, [&](u32 number, bool cut) {
        const BatchLine kind = BatchLineWord(line, cut, word);
        if (kind == BatchDriveChange && UpperAscii(word.ch[0]) != UpperAscii(root.ch[0])) driveKnown = false;
        if (kind != BatchProgram || (word.ch[0] == '\\' && !driveKnown)) return;
        if (!FullPath(word, root, finding.path)) return;
        finding.line = number;
        finding.anyExtension = !LastPartHasDot(finding.path);
        if (!Guarded(finding.path, finding.anyExtension)) Test(sink);
    });
}
