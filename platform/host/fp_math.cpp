// Sine and cosine of the host's maths library, and the simulated PC's
// floating-point unit, which --no-fpu takes away.
#include "platform/fp_math.h"

#include <cmath>
#include <cstdio>

#include "platform/host/machine.h"

namespace {

bool fpuInstalled = true;

// On a PC without the unit the instruction gives garbage or hangs: a program
// that gets here without asking FpPresent first is stopped.
void NeedFpu() {
    if (fpuInstalled) return;
    std::fprintf(stderr, "machine: floating-point instruction without a floating-point unit\n");
    host::EndRun(host::StatusMachineFault);
}

}  // namespace

void host::FpuInstalled(bool present) { fpuInstalled = present; }

bool FpPresent() {
    host::Charge(host::CostOther);
    return fpuInstalled;
}

double FpSin(double x) {
    NeedFpu();
    return std::sin(x);
}

double FpCos(double x) {
    NeedFpu();
    return std::cos(x);
}
