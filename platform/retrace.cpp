// Bounded retrace waits: polls of the status port against the platform's
// clock, never with interrupts off (a serial mouse must not lose a byte).
#include "platform/retrace.h"

#include "platform/delay.h"
#include "platform/vga_ports.h"

namespace {

// 1.5 frames of the 60 Hz modes; the 70 Hz ones fit well inside.
enum : u32 { RetraceBound = DlyClocksPerMs * 25 };

bool InRetrace() { return (VgaReadStatus1() & VgaRetraceBit) != 0; }

}  // namespace

bool RtrWaitStart() {
    const u32 start = DlyClock();
    while (InRetrace())
        if (DlyClock() - start > RetraceBound) return false;
    while (!InRetrace())
        if (DlyClock() - start > RetraceBound) return false;
    return true;
}
