// The one set of line rules for every text file the menu reads. Only the DOS
// file services are used, so a fuzz target can drive it over the host machine.
#include "menu/data/line_reader.h"

#include "menu/data/runtime_error.h"
#include "platform/dos_file.h"

namespace {

enum : u8 { CarriageReturn = 13, LineFeed = 10, CtrlZ = 26 };

// Makes buffer[next] readable; false at the physical end or a Ctrl-Z, after
// which nothing more is read from the file.
bool Fill(LineReader& r) {
    if (r.ended) return false;
    if (r.next >= r.fill) {
        u16 done = 0;
        u16 error = FilRead(r.handle, r.buffer, sizeof r.buffer, done);
        if (error) RuntimeError(error);
        r.fill = done;
        r.next = 0;
        if (done == 0) r.ended = true;
    }
    if (!r.ended && u8(r.buffer[r.next]) == CtrlZ) r.ended = true;
    return !r.ended;
}

}  // namespace

void LineOpen(LineReader& r, const Text& path) {
    r.fill = 0;
    r.next = 0;
    r.ended = false;
    u16 error = FilOpen(path, DosOpenRead, r.handle);
    if (error) RuntimeError(error);
}

bool LineAtEnd(LineReader& r) { return !Fill(r); }

void LineRead(LineReader& r, Text& line) {
    TextClear(line);
    while (Fill(r)) {
        char c = r.buffer[r.next++];
        if (u8(c) == CarriageReturn) {
            if (Fill(r) && u8(r.buffer[r.next]) == LineFeed) ++r.next;
            return;
        }
        // Past 255 characters the rest of the line is skipped.
        if (line.len < TextCapacity) TextAppendChar(line, c);
    }
}

void LineClose(LineReader& r) {
    u16 error = FilClose(r.handle);
    if (error) RuntimeError(error);
}
