// Input the menu has not asked for yet: keys typed ahead and a button still
// held from the click that got here.
#pragma once

// Start-up, after every key of the main loop and at every dialog's opening:
// discards waiting keys, then waits (with a mouse) until no button is held.
void FlushInput();
