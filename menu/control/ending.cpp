#include "menu/control/ending.h"

#include "console/console.h"
#include "platform/graph.h"
#include "platform/dos_process.h"

void Beep() {
    ConSound(280);
    ConDelay(200);
    ConNoSound();
}

void Pause(u16 ms) { ConDelay(ms); }

void LeaveGraphics() {
    CloseGraph();
    ConTextMode();
}

void EndProgram(u16 code) {
    const i16 maxX = GetMaxX();
    const i16 maxY = GetMaxY();
    SetColor(0);
    // The step count follows the width, so the rows from top and bottom meet
    // long before the end and the last steps draw rows already black.
    const i16 last = i16(maxX / 2 + 2);
    for (i16 i = 0; i <= last; ++i) {
        Line(0, i, maxX, i);
        Line(0, i16(maxY - i), maxX, i16(maxY - i));
        Line(i, 0, i, maxY);
        Line(i16(maxX - i), 0, i16(maxX - i), maxY);
        Pause(1);
    }
    LeaveGraphics();
    PrcExit(u8(code));
}

void FatalError(const Text& message) {
    Text copy;
    TextCopy(copy, message);
    Beep();
    Beep();
    Beep();
    LeaveGraphics();
    ConLineEnd();
    ConWrite("Mirsant hat einen Fehler festgestellt!");
    ConLineEnd();
    ConLineEnd();
    ConWriteText(copy);
    ConLineEnd();
    ConLineEnd();
    ConLineEnd();
    PrcExit(ExitQuit);
}

void FatalErrorS(const char* message) {
    Text t;
    TextSet(t, message);
    FatalError(t);
}
