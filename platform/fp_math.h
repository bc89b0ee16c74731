// Floating-point sine and cosine (radians), and whether there is a unit to
// compute them. Used by the information dialog.
#pragma once

// True when a floating-point unit with FSIN and FCOS answers: a 387 or
// later, not a 287. The dialog asks before it uses FpSin or FpCos.
bool FpPresent();
double FpSin(double x);
double FpCos(double x);
