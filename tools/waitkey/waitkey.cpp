// waitkey: holds the batch file until a key or a mouse button is pressed.
#include "console/console.h"
#include "platform/mouse_driver.h"
#include "platform/program.h"

const char programUsage[] =
    "waitkey       wait for a key or a mouse button; no parameters\n";

void ProgramMain() {
    ConStart();
    const bool mousePresent = MouReset() != 0;
    u16 buttons = 0;
    SetTextColours(15, 1);
    ConWrite(" ==> Zurück zu Mirsant mit Taste oder Mausklick..... ");
    SetTextColours(7, 0);
    ConLineEnd();
    for (;;) {
        if (mousePresent) {
            i16 x, y;
            MouRead(x, y, buttons);
        }
        if (ConKeyPressed() || buttons != 0) break;
    }
    // Taken whole, both codes of a function or cursor key, so that nothing of
    // it reaches the next program; after a click a waiting key goes too.
    if (ConKeyPressed() && ConReadKey() == 0) ConReadKey();
}
