// Floating-point sine and cosine (radians), and whether there is a unit to
// compute them. Used by the information dialog.
#pragma once

// True when a floating-point unit answers (FNINIT, FNSTSW); the dialog asks
// before it uses FpSin or FpCos, which need one.
bool FpPresent();
double FpSin(double x);
double FpCos(double x);
