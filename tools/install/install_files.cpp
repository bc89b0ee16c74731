#include "tools/install/install_files.h"

#include "platform/dos_file.h"
#include "tools/install/menu_paths.h"

namespace {

// Large enough that a program from a floppy moves in a few calls.
u8 buffer[4096];

// Writes count bytes; a short write is a full disk.
u16 WriteAll(u16 handle, const void* bytes, u16 count) {
    u16 done;
    if (u16 e = FilWrite(handle, bytes, count, done)) return e;
    return done == count ? 0 : DiskFullError;
}

// Closes, and on a failure removes the half-written file.
u16 Finish(u16 handle, const Text& to, u16 error) {
    const u16 closeError = FilClose(handle);
    if (!error) error = closeError;
    if (error) FilDelete(to);
    return error;
}

// One line of MENU.BAT without its line end, converted, with CR LF: written
// to out unless out is 0, counted in bytes.
u16 PutMenuLine(const Text& line, const Text& dir, u16 out, u32& bytes) {
    Text full;
    WithFullPaths(line, dir, full);
    TextAppend(full, "\r\n");
    bytes += full.len;
    return out ? WriteAll(out, full.ch, full.len) : 0;
}

}  // namespace

bool EntryExists(const Text& path) {
    return FilFindFirst(path, DosAttrReadOnly | DosAttrHidden | DosAttrSystem | DosAttrDirectory | DosAttrArchive) == 0;
}

u32 FileBytes(const Text& path) {
    u32 size;
    return FilFileSize(path, size) ? 0 : size;
}

u16 CopyNewFile(const Text& from, const Text& to, bool missingIsEmpty) {
    u16 in = 0;
    bool haveSource = true;
    if (u16 e = FilOpen(from, DosOpenRead, in)) {
        if (e != DosErrFileNotFound || !missingIsEmpty) return e;
        haveSource = false;
    }
    u16 out;
    if (u16 e = FilCreate(to, 0, out)) {
        if (haveSource) FilClose(in);
        return e;
    }
    u16 error = 0;
    while (haveSource && !error) {
        u16 got;
        if ((error = FilRead(in, buffer, sizeof buffer, got)) || got == 0) break;
        error = WriteAll(out, buffer, got);
    }
    if (haveSource) FilClose(in);
    return Finish(out, to, error);
}

u16 WriteNewFile(const Text& to, const char* text) {
    u16 out;
    if (u16 e = FilCreate(to, 0, out)) return e;
    return Finish(out, to, WriteAll(out, text, CStrLength(text)));
}

// Line ends as the batch file has them (CR, CR LF or LF alone); a last line
// without one is still a line.
u16 WriteMenuBatch(const Text& from, const Text& dir, const Text* to, u32& bytes) {
    bytes = 0;
    u16 in, out = 0;
    if (u16 e = FilOpen(from, DosOpenRead, in)) return e;
    if (to)
        if (u16 e = FilCreate(*to, 0, out)) {
            FilClose(in);
            return e;
        }
    Text line;
    TextClear(line);
    u16 error = 0;
    bool afterCr = false;
    for (;;) {
        u16 got;
        if ((error = FilRead(in, buffer, sizeof buffer, got)) || got == 0) break;
        for (u16 i = 0; i < got && !error; ++i) {
            const char c = char(buffer[i]);
            const bool lfOfCr = c == '\n' && afterCr;
            afterCr = c == '\r';
            if (lfOfCr) continue;
            if (c != '\r' && c != '\n') {
                TextAppendChar(line, c);
                continue;
            }
            error = PutMenuLine(line, dir, out, bytes);
            TextClear(line);
        }
        if (error) break;
    }
    if (!error && line.len) error = PutMenuLine(line, dir, out, bytes);
    FilClose(in);
    return to ? Finish(out, *to, error) : error;
}

u16 ReplaceWith(const Text& temp, const Text& to) {
    if (EntryExists(to)) {
        FilSetAttributes(to, DosAttrArchive);
        if (u16 e = FilDelete(to)) return e;
    }
    return FilRename(temp, to);
}

void RemoveFile(const Text& path) {
    if (!EntryExists(path)) return;
    FilSetAttributes(path, DosAttrArchive);
    FilDelete(path);
}

void JoinPath(Text& out, const Text& dir, const char* name) {
    TextCopy(out, dir);
    TextAppendChar(out, '\\');
    TextAppend(out, name);
}

u16 LastBackslash(const Text& path) {
    u16 last = 0;
    for (u16 i = 0; i < path.len; ++i)
        if (path.ch[i] == '\\') last = i;
    return last;
}
