// DRIFTCHK.COM: the information dialog's drift directions, both ways, on a
// real x87: DRIFT.TXT gets one line from the floating-point path, then one
// from the whole-number path, three rounds (3 x 819 steps) each, one digit a
// step: 2 for right, plus 1 for down (0 left and up ... 3 right and down).
// Ends with 1 when the machine has no 387 to compare with.
#include "menu/screen/information.h"
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"

const char programUsage[] = "";

namespace {

enum { Steps = 3 * 819 };

char line[Steps + 2];

void WriteDirections(u16 handle, bool fpu) {
    DriftState s;
    DriftReset(s);
    s.fpu = fpu;
    for (u16 i = 0; i < Steps; ++i) {
        i16 x, y;
        DriftDirection(s, x, y);
        line[i] = char('0' + (x > 0 ? 2 : 0) + (y > 0 ? 1 : 0));
    }
    line[Steps] = '\r';
    line[Steps + 1] = '\n';
    u16 done;
    if (FilWrite(handle, line, sizeof line, done) || done != sizeof line) PrcExit(2);
}

}  // namespace

void ProgramMain() {
    DriftState probe;
    DriftReset(probe);
    if (!probe.fpu) PrcExit(1);
    Text name;
    TextSet(name, "DRIFT.TXT");
    u16 handle;
    if (FilCreate(name, 0, handle)) PrcExit(2);
    WriteDirections(handle, true);
    WriteDirections(handle, false);
    FilClose(handle);
}
