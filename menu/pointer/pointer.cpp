// Mouse driver link of the menu. Every call but DetectMouse is skipped
// without a driver, so the rest of the program need not ask.
#include "menu/pointer/pointer.h"

#include "menu/base/state.h"
#include "platform/mouse_driver.h"

u8 mousePresent = 0;
u8 pointerVisible = 0;

const PointerShapeRecord pointerShapes[3] = {
    // PointerArrow: white arrow with a black outline, tip at the hot spot.
    {{0x9FFF, 0x8FFF, 0x87FF, 0x83FF, 0x81FF, 0x80FF, 0x807F, 0x803F,
      0x801F, 0x800F, 0x80FF, 0x887F, 0x987F, 0xFC3F, 0xFC3F, 0xFE3F},
     {0x0000, 0x2000, 0x3000, 0x3800, 0x3C00, 0x3E00, 0x3F00, 0x3F80,
      0x3FC0, 0x3E00, 0x3600, 0x2300, 0x0300, 0x0180, 0x0180, 0x0000},
     1, 0},
    // PointerInsect: a small black insect over the screen, three white pixels.
    {{0xFFFF, 0xFFFF, 0xDFFB, 0xEFF7, 0xEDB7, 0xB42D, 0xD42B, 0xE247,
      0xF80F, 0xE007, 0xD81B, 0xD00B, 0xD42B, 0xF66F, 0xF7EF, 0xFFFF},
     {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
      0x0000, 0x0200, 0x0200, 0x0100, 0x0000, 0x0000, 0x0000, 0x0000},
     6, 6},
    // PointerTile: an opaque square, black border, white field, black letters.
    {{0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
      0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000},
     {0x0000, 0x7FFE, 0x719E, 0x649E, 0x6482, 0x6492, 0x6492, 0x7192,
      0x7FFE, 0x7FFE, 0x60C6, 0x6492, 0x6492, 0x64C6, 0x7FFE, 0x0000},
     1, 1},
};

void DetectMouse() {
    mousePresent = MouReset() != 0 ? 1 : 0;
}

void ShowPointer() {
    if (!mousePresent || pointerVisible) return;
    MouShow();
    pointerVisible = 1;
}

void HidePointer() {
    if (!mousePresent || !pointerVisible) return;
    MouHide();
    pointerVisible = 0;
}

void ReadMouse(i16& x, i16& y, i16& buttons) {
    if (!mousePresent) return;
    u16 raw = 0;
    MouRead(x, y, raw);
    buttons = (i16)raw;
}

void WaitButtonRelease() {
    if (!mousePresent) return;
    ShowPointer();
    i16 x = 0, y = 0, buttons = 1;
    while (buttons > 0) ReadMouse(x, y, buttons);
    HidePointer();
}

void SetPointerPosition(i16 x, i16 y) {
    if (!mousePresent) return;
    MouSetPosition(x, y);
}

void SetPointerLimits(i16 minX, i16 maxX, i16 minY, i16 maxY) {
    if (!mousePresent) return;
    MouSetRangeX(minX, maxX);
    MouSetRangeY(minY, maxY);
}

void SetPointerShape(u16 shape) {
    if (!mousePresent || shape < PointerArrow || shape > PointerTile) return;
    // The driver reads the masks from ES:DX, so it gets a copy in our own
    // segment rather than the constant table.
    const PointerShapeRecord& s = pointerShapes[shape - 1];
    u16 masks[32];
    for (u16 i = 0; i < 16; ++i) {
        masks[i] = s.screenMask[i];
        masks[16 + i] = s.cursorMask[i];
    }
    MouSetShape((i16)s.hotX, (i16)s.hotY, masks);
}

void PointerLimitsFullScreen() {
    SetPointerLimits(screenMinX, screenMaxX, screenMinY, screenMaxY);
}

void PointerLimitsDialog() {
    SetPointerLimits(166, 474, 142, 304);
}

void PlacePointerOnDialogButton(u16 button) {
    if (button == DialogYes) SetPointerPosition(280, 266);
    else if (button == DialogOk) SetPointerPosition(340, 288);
}

bool PointInRect(u16 x1, u16 y1, u16 x2, u16 y2) {
    // Signed 32-bit compare: a negative position lies in no rectangle.
    i32 x = mouseX, y = mouseY;
    if (x < (i32)x1 || x > (i32)x2) return false;
    if (y < (i32)y1 || y > (i32)y2) return false;
    return true;
}
