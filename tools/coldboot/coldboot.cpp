// coldboot: asks "Kaltstart (J/N)" and on J restarts the machine with a full
// cold start through the BIOS; any other key ends the program.
#include "common/restart.h"
#include "console/console.h"
#include "platform/program.h"
#include "platform/video_bios.h"

const char programUsage[] =
    "coldboot      ask whether to cold-start the computer (J/N); no parameters\n";

namespace {

[[noreturn]] void ColdStart() {
    ConDelay(1000);
    ConSound(420);
    ConDelay(200);
    ConNoSound();
    RestartMachine(ColdStartFlag);
}

}  // namespace

void ProgramMain() {
    ConStart();
    VidSetCursorShape(0x20, 0x20);  // bit 5 of the start line: cursor off
    SetTextColours(7, 0);
    ConLineEnd();
    ConLineEnd();
    ConWrite("                           ");
    SetTextColours(143, 4);  // blinking white on red
    ConWrite(" ==> Kaltstart (J/N) <== ");
    SetTextColours(7, 0);
    ConLineEnd();
    ConLineEnd();

    while (!ConKeyPressed()) {
    }
    // Exactly one read: of a function or cursor key only its 0 is taken; the
    // key has left the keyboard buffer whole.
    const char answer = char(ConReadKey());
    if (answer == 'J' || answer == 'j') ColdStart();

    ConLineEnd();
    ConLineEnd();
    VidSetCursorShape(0x1E, 0x1F);
}
