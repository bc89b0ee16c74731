// The count of the countdown program from its first word (FirstWord with
// ControlBlanks). A pure function of its input, apart from the program so
// that it can be tested and fuzzed.
#pragma once
#include "platform/text.h"

// The word as a signed 32-bit number: blanks, an optional "+" or "-", then
// decimal digits or "$" and hexadecimal digits, nothing after them. Anything
// else, a decimal magnitude of 2^31 or more or a hexadecimal value beyond 32
// bits gives 0. Returns the low 16 bits. Called by the countdown's start.
u16 CountFromParameter(const Text& word);
