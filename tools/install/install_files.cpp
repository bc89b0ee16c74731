#include "tools/install/install_files.h"

#include "common/file_entries.h"
#include "common/text_reader.h"
#include "platform/dos_file.h"
#include "tools/install/menu_paths.h"

namespace {

// Large enough that a program from a floppy moves in a few calls; its two
// halves hold the two files a comparison reads.
u8 buffer[4096];
enum : u16 { Half = sizeof buffer / 2 };

// Writes count bytes; a short write is a full disk.
u16 WriteAll(u16 handle, const void* bytes, u16 count) {
    u16 done;
    if (u16 e = FilWrite(handle, bytes, count, done)) return e;
    return done == count ? 0 : ErrorDiskFull;
}

// Reads until count bytes are there or the file ends (got < count).
u16 ReadFull(u16 handle, u8* into, u16 count, u16& got) {
    got = 0;
    while (got < count) {
        u16 n;
        if (u16 e = FilRead(handle, into + got, u16(count - got), n)) return e;
        if (n == 0) break;
        got = u16(got + n);
    }
    return 0;
}

// Closes, and on a failure removes the half-written file.
u16 Finish(u16 handle, const Text& to, u16 error) {
    const u16 closeError = FilClose(handle);
    if (!error) error = closeError;
    if (error) FilDelete(to);
    return error;
}

// One line of MENU.BAT without its line end, converted, with CR LF.
u16 PutMenuLine(const Text& line, const Text& dir, BatchSink& sink) {
    Text full;
    WithFullPaths(line, dir, full);
    TextAppend(full, "\r\n");
    sink.bytes += full.len;
    if (sink.compare && !sink.differs) {
        u16 got;
        if (u16 e = ReadFull(sink.compare, buffer + Half, full.len, got)) return e;
        for (u16 i = 0; i < full.len; ++i) sink.differs = sink.differs || i >= got || buffer[Half + i] != u8(full.ch[i]);
    }
    return sink.out ? WriteAll(sink.out, full.ch, full.len) : 0;
}

}  // namespace

u32 FileBytes(const Text& path) {
    u32 size;
    return FilFileSize(path, size) ? 0 : size;
}

u16 ReadableBytes(const Text& path, u32& bytes) {
    bytes = 0;
    u16 in;
    if (u16 e = FilOpen(path, DosOpenRead, in)) return e;
    u16 error = 0, got = 1;
    while (!error && got) {
        error = FilRead(in, buffer, sizeof buffer, got);
        bytes += got;
    }
    FilClose(in);  // a file only read: its close changes nothing
    return error;
}

// Reads no further than the tenth line.
u16 CountListLines(const Text& path, u16& lines) {
    lines = 0;
    static TextReader in;
    static Text line;
    if (u16 e = ReaderOpen(in, path, reinterpret_cast<char*>(buffer), sizeof buffer, true)) return e;
    bool cut;
    while (lines < 10 && ReaderLine(in, line, cut, CrEnds)) ++lines;
    ReaderClose(in);
    return in.error;
}

u16 SameBytes(const Text& a, const Text& b, bool& same) {
    same = false;
    u16 ha, hb;
    if (FilOpen(a, DosOpenRead, ha)) return 0;
    if (FilOpen(b, DosOpenRead, hb)) {
        FilClose(ha);
        return 0;
    }
    u16 error = 0, gotA = 1, gotB = 1;
    bool equal = true;
    while (equal && gotA) {
        if ((error = ReadFull(ha, buffer, Half, gotA)) || (error = ReadFull(hb, buffer + Half, Half, gotB))) break;
        equal = gotA == gotB;
        for (u16 i = 0; equal && i < gotA; ++i) equal = buffer[i] == buffer[Half + i];
    }
    FilClose(ha);
    FilClose(hb);
    same = !error && equal;
    return error;
}

u16 CopyNewFile(const Text* from, const Text& to, bool& readFailed) {
    readFailed = false;
    u16 in = 0;
    if (from)
        if (u16 e = FilOpen(*from, DosOpenRead, in)) {
            readFailed = true;
            return e;
        }
    u16 out;
    if (u16 e = FilCreate(to, 0, out)) {
        if (from) FilClose(in);
        return e;
    }
    u16 error = 0;
    while (from && !error) {
        u16 got;
        if ((error = FilRead(in, buffer, sizeof buffer, got))) {
            readFailed = true;
            break;
        }
        if (got == 0) break;
        error = WriteAll(out, buffer, got);
    }
    if (from) FilClose(in);
    return Finish(out, to, error);
}

u16 WriteNewFile(const Text& to, const char* text) {
    u16 out;
    if (u16 e = FilCreate(to, 0, out)) return e;
    return Finish(out, to, WriteAll(out, text, CStrLength(text)));
}

// Line ends as the batch file has them (CR, CR LF or LF alone); a last line
// without one is still a line, and a Ctrl-Z is a character like any other.
// The first half of the buffer reads the batch file, the second the file it
// is compared with.
u16 WriteMenuBatch(const Text& from, const Text& dir, BatchSink& sink, bool& readFailed) {
    sink.bytes = 0;
    sink.differs = false;
    readFailed = false;
    static TextReader in;
    if (u16 e = ReaderOpen(in, from, reinterpret_cast<char*>(buffer), Half, false)) {
        readFailed = true;
        return e;
    }
    static Text line;
    bool cut;
    u16 error = 0;
    while (!error && ReaderLine(in, line, cut, AnyEnds)) error = PutMenuLine(line, dir, sink);
    if (in.error) {
        error = in.error;
        readFailed = true;
    }
    // A compared file with more after the converted text differs too.
    if (!error && sink.compare && !sink.differs) {
        u16 got;
        error = FilRead(sink.compare, buffer + Half, 1, got);
        sink.differs = got != 0;
    }
    ReaderClose(in);
    return error;
}

u16 ReplaceWith(const Text& temp, const Text& to, const Text& backup) {
    if (!FileOrDirectoryExists(to)) return FilRename(temp, to);
    FilSetAttributes(to, DosAttrArchive);
    if (u16 e = RemoveEntry(backup, FileOrDirectory)) return e;
    if (u16 e = FilRename(to, backup)) return e;
    if (u16 e = FilRename(temp, to)) {
        FilRename(backup, to);
        return e;
    }
    // The new file has its name: a backup DOS will not delete now goes
    // at the next run.
    FilDelete(backup);
    return 0;
}

u16 RestoreBackup(const Text& to, const Text& backup, bool& acted) {
    acted = false;
    if (!FileOrDirectoryExists(backup)) return 0;
    acted = true;
    if (!FileOrDirectoryExists(to)) return FilRename(backup, to);
    FilSetAttributes(backup, DosAttrArchive);
    return FilDelete(backup);
}
