#include "menu/pointer/input.h"

#include "console/console.h"
#include "menu/base/state.h"
#include "menu/pointer/pointer.h"

void FlushInput() {
    while (ConKeyPressed())
        if (ConReadKey() == 0) ConReadKey();
    // The stored value is looked at first: no driver call when nothing is held.
    if (mousePresent == 1)
        while (mouseButtons > 0) ReadMouse(mouseX, mouseY, mouseButtons);
}
