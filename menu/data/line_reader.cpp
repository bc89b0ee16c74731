// The one set of line rules for every text file the menu reads. Only the DOS
// file services are used, so a fuzz target can drive it over the host machine.
#include "menu/data/line_reader.h"

#include "menu/data/runtime_error.h"

// Every step: a read that failed stops the program at once.
static void StopOnReadError(const LineReader& r) {
    if (r.text.error) RuntimeError(r.text.error);
}

void LineOpen(LineReader& r, const Text& path) {
    if (u16 error = ReaderOpen(r.text, path, r.buffer, sizeof r.buffer, true)) RuntimeError(error);
}

bool LineAtEnd(LineReader& r) {
    const bool more = ReaderFill(r.text);
    StopOnReadError(r);
    return !more;
}

void LineRead(LineReader& r, Text& line) {
    bool cut;
    ReaderLine(r.text, line, cut, CrEnds);
    StopOnReadError(r);
}

void LineClose(LineReader& r) {
    if (u16 error = ReaderClose(r.text)) RuntimeError(error);
}
