// poweroff: writes back DOS's buffers and a write-back cache, then tells the
// user that the machine may now be switched off, in a red box, and ends at
// once. The box says the cache has closed its files: the flush makes it so.
#include "console/console.h"
#include "platform/disk_flush.h"
#include "platform/program.h"

const char programUsage[] =
    "poweroff      show that the computer may be switched off; no parameters\n";

namespace {

const char* const boxLines[] = {
    "   ┌─────────────────────────────────────────────────────────────────────────┐ ",
    "   │                   Cache-Programm schließt seine Dateien                 │ ",
    "   │                                                                         │ ",
    "   │           ===> Der Rechner kann nun ausgeschaltet werden <===           │ ",
    "   └─────────────────────────────────────────────────────────────────────────┘ ",
};
enum { BoxLineCount = sizeof boxLines / sizeof boxLines[0] };

}  // namespace

void ProgramMain() {
    FlsFlushDisks();
    ConStart();
    SetTextColours(15, 4);
    ConLineEnd();
    for (int i = 0; i < BoxLineCount; ++i) {
        ConWrite(boxLines[i]);
        if (i + 1 < BoxLineCount) ConLineEnd();
    }
    SetTextColours(7, 0);
    ConLineEnd();
    ConLineEnd();
}
