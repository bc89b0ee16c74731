// Busy waits, calibrated by the platform. Used by the console and by the
// bounded polls of the VGA status port.
#pragma once
#include "platform/types.h"

enum : u32 { DlyClocksPerSecond = 1193182, DlyClocksPerMs = 1193 };

// A count that runs on at DlyClocksPerSecond while it is read often (at least
// every few milliseconds); only differences of two readings mean something.
u32 DlyClock();
void DlyMilliseconds(u16 ms);
