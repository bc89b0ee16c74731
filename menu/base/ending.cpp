#include "menu/base/ending.h"

#include "console/console.h"
#include "menu/base/run_record.h"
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
    SetColor(0);
    // The step count follows the width, so the rows from top and bottom meet
    // long before the end and the last steps only pause. Step i makes rows i
    // and maxY - i and columns i and maxX - i black; what lies outside the
    // frame (i, i)-(maxX - i, maxY - i) earlier steps made black already, so
    // the frame alone is the step.
    const i16 last = i16(maxX / 2 + 2);
    for (i16 i = 0; i <= last; ++i) {
        const i16 bottom = i16(maxY - i);
        if (i < bottom) Rectangle(i, i, i16(maxX - i), bottom);
        Pause(1);
    }
}

void EndProgram(u16 code) {
    CloseInFromEdges();
    LeaveGraphics();
    RecordExit(u8(code));
    PrcExit(u8(code));
}

void FatalError(const Text& message) { FatalErrorExit(message, ExitFatal); }

void FatalErrorExit(const Text& message, u8 code) {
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
    RecordExit(code);
    PrcExit(code);
}

void FatalErrorS(const char* message) {
    Text t;
    TextSet(t, message);
    FatalError(t);
}
