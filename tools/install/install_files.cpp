#include "tools/install/install_files.h"

#include "platform/dos_file.h"

namespace {

u8 buffer[512];

enum { NotFound = 2 };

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

}  // namespace

bool EntryExists(const Text& path) {
    return FilFindFirst(path, DosAttrReadOnly | DosAttrHidden | DosAttrSystem | DosAttrDirectory | DosAttrArchive) == 0;
}

u16 CopyNewFile(const Text& from, const Text& to, bool missingIsEmpty) {
    u16 in = 0;
    bool haveSource = true;
    if (u16 e = FilOpen(from, DosOpenRead, in)) {
        if (e != NotFound || !missingIsEmpty) return e;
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

u16 ReplaceWith(const Text& temp, const Text& to) {
    if (EntryExists(to)) {
        FilSetAttributes(to, DosAttrArchive);
        if (u16 e = FilDelete(to)) return e;
    }
    return FilRename(temp, to);
}

void JoinPath(Text& out, const Text& dir, const char* name) {
    TextCopy(out, dir);
    TextAppendChar(out, '\\');
    TextAppend(out, name);
}
