// The information dialog: five fixed lines, closed with "OK", while the
// pointer, shaped as an insect, drifts over the dialog on its own.
#pragma once
#include "platform/types.h"

// Drift state of one opening of the dialog.
struct DriftState {
    u16 counter;  // loop passes since the last step
    bool fpu;     // a floating-point unit computes the figure
    double angle;
    double sine;    // sin(angle) of the last step
    double cosine;  // cos(3 * angle) of the last step
    // Without the unit: the angle in steps of 0.011, and whether a step has
    // been made since the reset (before it the last values are 0 and 0).
    u16 angleSteps;
    bool stepped;
};

enum { DriftPassesPerStep = 151 };

// Main loop (key I, click on the header picture), pointer hidden: opens the
// dialog, runs it until closed, restores the screen; returns with the
// pointer hidden and its range on the whole screen.
void ShowInformation();
// ShowInformation, at each dialog opening: all values 0, and whether the
// figure is computed in floating point (with a 387) or in whole numbers,
// which give the same directions step for step.
void DriftReset(DriftState& s);
// The direction of the next step before jitter (+1 or -1 each way); advances
// the angle. DriftStep's core, apart so the figure can be followed.
void DriftDirection(DriftState& s, i16& stepX, i16& stepY);
// Every pass of the dialog loop, after ReadMouse: with a mouse, every 151st
// pass moves the pointer from (mouseX, mouseY) by the direction plus jitter.
void DriftStep(DriftState& s);
