/*
 * Splits a start file into lines through one buffer, which Fill refills only when each byte in it
 * has been consumed. StartOpen has to run first, since it resets the state Fill relies on.
 */
#include "tools/cfgcheck/start_reader.h"

#include "platform/dos_file.h"

namespace {

enum : u8 { CarriageReturn = 13, LineFeed = 10, CtrlZ = 26 };

// Makes buffer[next] readable; false once the file has ended.
bool Fill(StartReader& r) {
    if (r.ended) return false;
    if (r.next >= r.fill) {
        u16 done = 0;
        r.error = FilRead(r.handle, r.buffer, sizeof r.buffer, done);
        r.fill = r.error ? 0 : done;
        r.next = 0;
        if (r.fill == 0) r.ended = true;
    }
    // The Ctrl-Z is left unconsumed, and ended then keeps later calls from reading on.
    if (!r.ended && u8(r.buffer[r.next]) == CtrlZ) r.ended = true;
    return !r.ended;
}

}  // namespace

u16 StartOpen(StartReader& r, const Text& path) {
    r.fill = 0;
    r.next = 0;
    r.ended = false;
    r.error = 0;
    return FilOpen(path, DosOpenRead, r.handle);
}

bool StartReadLine(StartReader& r, Text& line, bool& cut) {
    TextClear(line);
    cut = false;
    if (!Fill(r)) return false;
    while (Fill(r)) {
        const char c = r.buffer[r.next++];
        if (u8(c) == LineFeed) return true;
        if (u8(c) == CarriageReturn) {
            // The line feed of a pair may be the first byte of the next read, so Fill runs before
            // the look ahead.
            if (Fill(r) && u8(r.buffer[r.next]) == LineFeed) ++r.next;
            return true;
        }
        if (line.len < TextCapacity)
            TextAppendChar(line, c);
        else
            cut = true;
    }
    // A read error in the middle of a line leaves that line unknown.
    return r.error == 0;
}

void StartClose(StartReader& r) { FilClose(r.handle); }
