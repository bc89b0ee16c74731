// Waits on the VGA's vertical retrace (port 3DAh, bit 3). Used by the menu's
// palette changes and by the notice ticker.
#pragma once
#include "platform/types.h"

// Returns at the start of the next vertical retrace (one already under way is
// let pass), interrupts on throughout. False when none began within a frame
// and a half of the slowest mode, so a card whose status port never changes
// costs that time instead of a hang.
bool RtrWaitStart();
