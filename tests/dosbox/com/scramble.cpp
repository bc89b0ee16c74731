// SCRAMBLE.COM: the first run stays resident with hooks on INT 10h, 16h, 21h
// and 33h that give back every call with garbage in the high words of the
// 32-bit registers (what a BIOS or TSR of a real PC may do); programs run
// after it must work unchanged. A second run checks that the hooks are in
// place and ends with a bit for each interrupt that scrambled (10h 1, 16h 2,
// 21h 4, 33h 8: 15 when all four do).
#include "console/console.h"
#include "platform/dos_process.h"
#include "platform/program.h"

const char programUsage[] = "";

extern "C" {
bool scrResident();
[[noreturn]] void scrInstall();
u16 scrCheck();
}

void ProgramMain() {
    if (scrResident()) PrcExit(u8(scrCheck()));
    ConStart();
    ConWrite("SCRAMBLE resident\r\n");
    scrInstall();
}
