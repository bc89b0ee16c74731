// Shared by the tables of injected faults: a tree comparison that names what
// differs, and the count of fault cases that ended with nothing lost, printed
// when the test program ends so that a whole run gives one figure.
#pragma once
#include "harness.h"

namespace rel {

// EXPECTs that the two trees hold the same entries with the same bytes; false
// when they differ.
bool ExpectSameTree(const Tree& expected, const Tree& actual);
// Called once at the end of every fault case.
void CountFault(bool survived);

}  // namespace rel
