// Floating-point sine and cosine (radians). Used by the information dialog.
#pragma once

double FpSin(double x);
double FpCos(double x);
