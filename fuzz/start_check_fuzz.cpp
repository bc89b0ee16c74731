// The start-file check on any file as CONFIG.SYS and as AUTOEXEC.BAT: the
// file is read to its end, every finding names a line of it and a full path
// within 255 characters.
#include <cstdlib>

#include "fuzz/harness.h"
#include "tools/cfgcheck/start_check.h"

namespace {

size_t lineEnds;

void Examine(const StartFinding& f) {
    if (f.line == 0 || f.line > lineEnds + 1) std::abort();
    if (f.path.len < 3 || f.path.ch[f.path.len] != 0 || f.path.ch[1] != ':') std::abort();
    if (f.error == 2) std::abort();  // "not there" is error 0
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratchFile("CONFIG.SYS", data, size);
    fuzz::WriteScratchFile("AUTOEXEC.BAT", data, size);
    fuzz::ReuseMachine();
    lineEnds = 0;
    for (size_t i = 0; i < size; ++i) lineEnds += data[i] == '\r' || data[i] == '\n';
    Text target;
    TextSet(target, "C:");
    if (setjmp(fuzz::stopped)) std::abort();  // the check never stops the program
    if (CheckStartFile(target, StartConfigSys, Examine) != 0) std::abort();
    if (CheckStartFile(target, StartAutoexecBat, Examine) != 0) std::abort();
    return 0;
}
