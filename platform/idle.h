// Giving up the rest of the time slice when a poll loop found nothing to do,
// so that a multitasking host (a DOS box under a windowing system) runs its
// other programs instead of the menu's spinning. Plain DOS ignores it.
#pragma once

void IdlReleaseSlice();
