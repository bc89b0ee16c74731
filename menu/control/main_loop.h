// The main loop of the menu and its dispatch of clicks and keys.
#pragma once
#include "platform/types.h"

// ProgramMain, last: polls mouse, clock and keyboard for ever.
[[noreturn]] void MainLoop();
// MainLoop on a left click: a command button, a list entry or the
// information area at (mouseX, mouseY).
void DispatchClick();
// MainLoop when a key is waiting: reads it and acts on it.
void DispatchKey();
// DispatchClick and DispatchKey: the highlight from selectedSlot to slot.
void MoveSelection(u8 slot);
