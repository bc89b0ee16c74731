// The menu's pseudo-random numbers (the information dialog's jitter), seeded
// from the time of day at start-up.
#pragma once
#include "platform/types.h"

// StartUp, once.
void RandomSeed(u32 seed);
// The insect drift: an integer 0 .. range - 1, each equally likely (range >= 1).
u16 Random(u16 range);
