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

void CloseInFromEdges() {
    const i16 maxX = GetMaxX();
    const i16 maxY = GetMaxY();
    SetFillStyle(SolidFill, 0);
    // The step count follows the width, so the rows from top and bottom meet
    // long before the end and the last steps only pause. Each step leaves
    // out what earlier steps made black already: the rows once they have met,
    // the rows' ends, which the earlier columns cover, and the ends of the
    // columns, which its own two rows cover.
    const i16 last = i16(maxX / 2 + 2);
    for (i16 i = 0; i <= last; ++i) {
        const i16 bottom = i16(maxY - i);
        if (i <= bottom) {
            Bar(i, i, i16(maxX - i), i);
            Bar(i, bottom, i16(maxX - i), bottom);
        }
        if (i + 1 <= bottom - 1) {
            Bar(i, i16(i + 1), i, i16(bottom - 1));
            Bar(i16(maxX - i), i16(i + 1), i16(maxX - i), i16(bottom - 1));
        }
        Pause(1);
    }
}

void EndProgram(u16 code) {
    CloseInFromEdges();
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
