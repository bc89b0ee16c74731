#include "menu/base/random.h"

// A 32-bit linear congruential generator; the high half is the better half.
static u32 randomState = 1;

void RandomSeed(u32 seed) { randomState = seed; }

u16 Random(u16 range) {
    randomState = randomState * 1103515245u + 12345u;
    return u16((randomState >> 16) % range);
}
