// The information dialog and the insect's drift.
#include "menu/screen/information.h"

#include "menu/base/random.h"
#include "menu/base/state.h"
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
    s.stepped = false;
}

namespace {

// Angles in millionths of a radian; half a drift step, 0.0055, is 5500.
enum : i32 { MicroPi = 3141593, MicroHalfPi = 1570796, HalfStep = 5500 };

// The sign of sin(x), x in millionths of a radian: 1, 0 or -1.
i16 SineSign(i32 x) {
    const i16 sign = x < 0 ? -1 : 1;
    const u32 r = u32(x < 0 ? -x : x) % u32(2 * MicroPi);
    if (r == 0 || r == u32(MicroPi)) return 0;
    return r < u32(MicroPi) ? sign : i16(-sign);
}

i16 CosineSign(i32 x) { return SineSign(x + MicroHalfPi); }

// Whether sin(angle) and cos(3 angle) rose from angle a to angle b, without
// computing either: sin b - sin a = 2 cos((a+b)/2) sin((b-a)/2), and
// cos 3b - cos 3a = -2 sin(3(a+b)/2) sin(3(b-a)/2). On every step of the
// figure these factors stay more than 0.001 away from 0, far beyond what
// rounding in either path could tip: the directions are the FPU path's,
// step for step.
void IntDirection(DriftState& s, i16& stepX, i16& stepY) {
    const i32 a = s.angleSteps;
    if (++s.angleSteps * 11u > 9000u) s.angleSteps = 0;  // above 9.0
    const i32 b = s.angleSteps;
    const i32 sum = (a + b) * HalfStep, difference = (b - a) * HalfStep;
    const i16 sineRose = i16(CosineSign(sum) * SineSign(difference));
    i16 cosineRose = i16(-SineSign(3 * sum) * SineSign(3 * difference));
    // Right after the reset the last cosine value is 0, not cos(0).
    if (!s.stepped) cosineRose = CosineSign(3 * b * 2 * HalfStep);
    s.stepped = true;
    stepX = sineRose > 0 ? 1 : -1;
    stepY = cosineRose > 0 ? 1 : -1;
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
