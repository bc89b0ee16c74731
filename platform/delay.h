// Busy millisecond wait, calibrated by the platform. Used by the console.
#pragma once
#include "platform/types.h"

void DlyMilliseconds(u16 ms);
