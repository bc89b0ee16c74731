#include "common/text_reader.h"

#include "platform/dos_file.h"

enum : u8 { CarriageReturn = 13, LineFeed = 10, CtrlZ = 26 };

u16 ReaderOpen(TextReader& r, const Text& path, char* buffer, u16 size, bool ctrlZEnds) {
    r.buffer = buffer;
    r.size = size;
    r.fill = 0;
    r.next = 0;
    r.ctrlZEnds = ctrlZEnds;
    r.ended = false;
    r.afterCr = false;
    r.error = 0;
    return FilOpen(path, DosOpenRead, r.handle);
}

// The line feed of a CR LF is skipped here, when the next byte is wanted,
// rather than looked for when the CR ends its line: a line ending at the end
// of the buffer then costs no read before its caller has dealt with it.
bool ReaderFill(TextReader& r) {
    for (;;) {
        if (r.ended) return false;
        if (r.next >= r.fill) {
            u16 done = 0;
            r.error = FilRead(r.handle, r.buffer, r.size, done);
            r.fill = r.error ? 0 : done;
            r.next = 0;
            if (r.fill == 0) {
                r.ended = true;
                return false;
            }
        }
        const u8 c = u8(r.buffer[r.next]);
        const bool lineFeedOfCr = r.afterCr && c == LineFeed;
        r.afterCr = false;
        if (lineFeedOfCr) {
            ++r.next;
            continue;
        }
        if (r.ctrlZEnds && c == CtrlZ) r.ended = true;
        return !r.ended;
    }
}

bool ReaderLine(TextReader& r, Text& line, bool& cut, LineEnds ends) {
    TextClear(line);
    cut = false;
    if (!ReaderFill(r)) return false;
    while (ReaderFill(r)) {
        const char c = r.buffer[r.next++];
        if (u8(c) == CarriageReturn) {
            r.afterCr = true;
            return true;
        }
        if (u8(c) == LineFeed && ends == AnyEnds) return true;
        if (line.len < TextCapacity)
            TextAppendChar(line, c);
        else
            cut = true;
    }
    return r.error == 0;
}

u16 ReaderClose(TextReader& r) { return FilClose(r.handle); }
