// INT 2Fh AX=1680h: the multitaskers' "release time slice". Without one the
// multiplex chain leaves AX as it was and nothing happens.
#include "platform/dos/dos.h"
#include "platform/idle.h"

void IdlReleaseSlice() {
    unsigned short ax = 0x1680;
    asm volatile(DOS_INT(0x2f) : "+a"(ax) : : "bx", "cx", "dx", "si", "di", "memory", "cc");
}
