// VGA I/O ports read by program code.
#pragma once
#include "platform/types.h"

enum { VgaRetraceBit = 8 };

// Input status register 1, port 3DAh (bit 3: vertical retrace).
u8 VgaReadStatus1();
