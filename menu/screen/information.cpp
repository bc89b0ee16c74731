// The information dialog and the insect's drift.
#include "menu/screen/information.h"

#include "menu/control/random.h"
#include "menu/control/state.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/dialog.h"
#include "menu/screen/panels.h"
#include "platform/fp_math.h"
#include "platform/graph.h"

static const char* const infoLabel[5] = {
    "Rechnertyp    :", "Taktfrequenz  :", "Betriebsystem :",
    "Graphikkarte  :", "Gute Laune    :",
};
static const char* const infoValue[5] = {
    "C-64 Pro", "0.7 Hz", "please no Windows!", "Tschibo ET-0815", "na klar!!!",
};

void DriftReset(DriftState& s) {
    s.counter = 0;
    s.fpu = FpPresent();
    // Even a store of 0.0 becomes an x87 instruction, which a PC without the
    // unit must never meet; the whole-number path does not read these.
    if (s.fpu) {
        s.angle = 0.0;
        s.sine = 0.0;
        s.cosine = 0.0;
    }
    s.angleSteps = 0;
    s.intSine = 0;
    s.intCosine = 0;
}

namespace {

// Angles in tenths of a milliradian; one drift step is 110 of them.
enum : u32 { TenthPi = 31416, TenthTwoPi = 62832, TenthHalfPi = 15708, TenthStep = 110 };

// sin(x) * 4096 for x >= 0 in tenths of a milliradian, by Bhaskara's rational
// approximation (off by at most 0.002): close enough that the insect crawls
// the same figure on a PC without a floating-point unit.
i16 IntSine(u32 x) {
    x %= TenthTwoPi;
    const bool negative = x >= TenthPi;
    if (negative) x -= TenthPi;
    const u32 t = x * (TenthPi - x);                           // up to 2.5e8
    const u32 quarter = 5u * (TenthPi / 2) * (TenthPi / 2);    // 5 pi^2 / 4 in these units
    const i16 v = i16(4u * t / ((quarter - t) >> 12));
    return negative ? i16(-v) : v;
}

void IntDirection(DriftState& s, i16& stepX, i16& stepY) {
    if (++s.angleSteps * 11u > 9000u) s.angleSteps = 0;  // above 9.0
    const u32 angle = u32(s.angleSteps) * TenthStep;
    const i16 lastSine = s.intSine, lastCosine = s.intCosine;
    s.intSine = IntSine(angle);
    s.intCosine = IntSine(3u * angle + TenthHalfPi);
    stepX = s.intSine > lastSine ? 1 : -1;
    stepY = s.intCosine > lastCosine ? 1 : -1;
}

}  // namespace

void DriftDirection(DriftState& s, i16& stepX, i16& stepY) {
    if (!s.fpu) {
        IntDirection(s, stepX, stepY);
        return;
    }
    s.angle += 0.011;
    if (s.angle > 9.0) s.angle = 0.0;
    double lastSine = s.sine, lastCosine = s.cosine;
    s.sine = FpSin(s.angle);
    s.cosine = FpCos(3.0 * s.angle);
    stepX = s.sine > lastSine ? 1 : -1;
    stepY = s.cosine > lastCosine ? 1 : -1;
}

void DriftStep(DriftState& s) {
    if (!mousePresent) return;
    // Deliberately paced by loop passes, not by time: the crawl speed follows
    // the speed of the poll loop.
    if (++s.counter <= DriftPassesPerStep - 1) return;
    s.counter = 0;
    i16 stepX, stepY;
    DriftDirection(s, stepX, stepY);
    stepX = (i16)(stepX + Random(3) - 1);
    stepY = (i16)(stepY + Random(3) - 1);
    // The driver keeps the pointer inside the dialog range.
    SetPointerPosition((i16)(mouseX + stepX), (i16)(mouseY + stepY));
}

// The drift of the open dialog; one at a time, as dialogs do not nest.
static DriftState openDrift;

static void StepOpenDrift() { DriftStep(openDrift); }

void ShowInformation() {
    DriftReset(openDrift);
    SaveDialogBackground();
    DrawDialogFrame(6, 274, "Information", 372);
    PutImage(414, 266, iconImage[6], IconImageSize, CopyPut);
    for (u16 r = 0; r < 5; ++r) {
        i16 y = (i16)(190 + 14 * r);
        SetColor(ColourText);
        OutTextXYs(192, y, infoLabel[r]);
        SetColor(ColourValue);
        OutTextXYs(322, y, infoValue[r]);
    }
    // The shape is changed while the pointer is hidden, before the loop shows
    // it and after it hides it again.
    SetPointerShape(PointerInsect);
    RunOkLoop(StepOpenDrift);
    SetPointerShape(PointerArrow);
    PointerLimitsFullScreen();
}
