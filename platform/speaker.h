// PC speaker through PIT channel 2. Used by the console's sound service.
#pragma once
#include "platform/types.h"

// Sounds the speaker at hz until SpkOff.
void SpkOn(u16 hz);
void SpkOff();
