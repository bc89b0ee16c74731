// Sine and cosine of the host's maths library.
#include "platform/fp_math.h"

#include <cmath>

double FpSin(double x) { return std::sin(x); }
double FpCos(double x) { return std::cos(x); }
