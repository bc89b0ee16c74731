// The text-line reader on any file: every line within 255 characters, the
// reader never runs past the file, and a file of n bytes gives at most n + 1
// lines.
#include <cstdlib>

#include "fuzz/harness.h"
#include "menu/data/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratchFile("INPUT.TXT", data, size);
    fuzz::ReuseMachine();
    static LineReader reader;
    Text path, line;
    TextSet(path, "C:\\INPUT.TXT");
    if (setjmp(fuzz::stopped)) return 0;
    LineOpen(reader, path);
    size_t lines = 0;
    while (!LineAtEnd(reader)) {
        LineRead(reader, line);
        if (line.len > TextCapacity || line.ch[line.len] != 0) std::abort();
        if (++lines > size + 1) std::abort();
    }
    LineClose(reader);
    return 0;
}
