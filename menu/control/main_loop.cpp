/*
 * Polls mouse, clock and keyboard in an endless loop and turns a left press or a waiting key into
 * a dialog or a new highlighted slot. ReadMouse fills the shared position and button state that
 * the click tests and the loop's conditions read. Both dispatchers run with the pointer hidden and
 * change the highlight through MoveSelection.
 */
#include "menu/control/main_loop.h"

#include "console/console.h"
#include "menu/base/state.h"
#include "menu/pointer/input.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/confirm.h"
#include "menu/screen/information.h"
#include "menu/screen/main_screen.h"
#include "menu/screen/panels.h"
#include "menu/screen/switch_dialog.h"
#include "platform/idle.h"

void MoveSelection(u8 slot) {
    // The old entry is redrawn while selectedSlot still names it; assigning first would leave its
    // highlight on the screen.
    DrawListEntry(selectedSlot);
    selectedSlot = slot;
    DrawSelectedListEntry(slot);
}

static void RunCommand(u16 k) {
    switch (k) {
        case 1: ConfirmSwitch(); break;
        case 2: ConfirmWarmStart(); break;
        case 3: ConfirmColdStart(); break;
        case 4: ConfirmEditor(); break;
        case 5: ConfirmQuit(); break;
        default: break;
    }
}

void DispatchClick() {
    u16 hit = 0;
    // Button 1 spans y 110 to 178 and button 2 spans 182 to 250, so the rows between them hit
    // nothing.
    for (u16 k = 1; k <= CommandCount; ++k)
        if (PointInRect(456, u16(72 * k + 38), 628, u16(72 * k + 106))) hit = k;
    RunCommand(hit);
    if (hit != 0) return;
    const u8 old = selectedSlot;
    bool found = false;
    u8 slot = old;
    for (u16 i = 1; i <= SlotCount; ++i)
        if (PointInRect(10, u16(36 * i + 74), 430, u16(36 * i + 106))) {
            slot = u8(i);
            found = true;
        }
    if (found) {
        // A click on the entry already highlighted asks for the switch; any other entry is only
        // selected.
        if (slot == old)
            ConfirmSwitch();
        else
            MoveSelection(slot);
    }
    if (PointInRect(250, 22, 328, 74)) ShowInformation();
}

void DispatchKey() {
    bool extended = false;
    u8 c = ConReadKey();
    if (c == 0) {
        extended = true;
        c = ConReadKey();
    }
    // Scan codes are upper-cased too: deliberate, so Alt+F1 (104) and Alt+F9
    // (112) arrive as 72 and 80 and move the selection like Up and Down.
    if (c >= 'a' && c <= 'z') c = u8(c - 'a' + 'A');
    if (!extended) {
        switch (c) {
            case 13: ConfirmSwitch(); break;
            case 27: ConfirmQuit(); break;
            case 'W': ConfirmWarmStart(); break;
            case 'K': ConfirmColdStart(); break;
            case 'E': ConfirmEditor(); break;
            case 'I': ShowInformation(); break;
            default: break;
        }
        // Keys other than digits leave slot equal to selectedSlot, so nothing moves; '3' gives 3
        // and '0' gives 10.
        u8 slot = selectedSlot;
        if (c >= '1' && c <= '9') slot = u8(c - '0');
        if (c == '0') slot = SlotCount;
        if (slot != selectedSlot) MoveSelection(slot);
    } else {
        // The highlight stops at the first and last slot instead of wrapping.
        if (c == 72 && selectedSlot > 1) MoveSelection(u8(selectedSlot - 1));
        if (c == 80 && selectedSlot < SlotCount) MoveSelection(u8(selectedSlot + 1));
    }
}

void MainLoop() {
    for (;;) {
        ReadMouse(mouseX, mouseY, mouseButtons);
        UpdateClock();
        // The exact comparison means both buttons together (3) start neither branch. Waiting for
        // release makes one press dispatch once.
        if (mouseButtons == 1 && mousePresent == 1) {
            HidePointer();
            DispatchClick();
            ShowPointer();
            while (mouseButtons > 0) ReadMouse(mouseX, mouseY, mouseButtons);
        }
        if (mouseButtons == 2 && mousePresent == 1) {
            SetPointerShape(PointerTile);
            while (mouseButtons > 0) ReadMouse(mouseX, mouseY, mouseButtons);
            SetPointerShape(PointerArrow);
        }
        if (ConKeyPressed()) {
            HidePointer();
            DispatchKey();
            FlushInput();
            ShowPointer();
        } else if (mouseButtons == 0) IdlReleaseSlice();
    }
}
