// The count of the countdown program from its command line. Pure functions of
// their input, apart from the program so that they can be tested and fuzzed.
#pragma once
#include "platform/text.h"

// The first word of a command-line tail; words are separated by any
// character with a code up to 32. Called by the countdown's start.
void FirstParameter(const Text& commandLine, Text& word);

// The word as a signed 32-bit number: blanks, an optional "+" or "-", then
// decimal digits or "$" and hexadecimal digits, nothing after them. Anything
// else, a decimal magnitude of 2^31 or more or a hexadecimal value beyond 32
// bits gives 0. Returns the low 16 bits. Called after FirstParameter.
u16 CountFromParameter(const Text& word);
