// VGA I/O ports read by program code, and the interrupt flag around them.
#pragma once
#include "platform/types.h"

enum { VgaRetraceBit = 8 };

// Input status register 1, port 3DAh (bit 3: vertical retrace).
u8 VgaReadStatus1();
// CLI / STI.
void VgaDisableInterrupts();
void VgaEnableInterrupts();
