// The menu's only link to the mouse driver: presence, show and hide, position
// and buttons into the shared mouse state (mouseX, mouseY, mouseButtons of
// menu/base/state.h), range and placement, the three pointer shapes and
// the rectangle hit test. Without a driver every operation but DetectMouse
// returns at once, and the menu runs from the keyboard alone.
#pragma once
#include "platform/types.h"

enum {
    PointerArrow = 1,   // the normal pointer
    PointerInsect = 2,  // while the information dialog is open
    PointerTile = 3,    // while the right button is held in the main loop
};

// Dialog button numbers as PlacePointerOnDialogButton takes them.
enum {
    DialogYes = 1,
    DialogNo = 2,
    DialogOk = 3,
};

// A shape as the driver takes it: screen mask, cursor mask (row r is word r,
// bit 15 its leftmost pixel), then the hot spot.
struct PointerShapeRecord {
    u16 screenMask[16];
    u16 cursorMask[16];
    u16 hotX;
    u16 hotY;
};

// Shapes PointerArrow..PointerTile at index 0..2.
extern const PointerShapeRecord pointerShapes[3];

// 1 when the driver answered the reset of DetectMouse; set once, start 0.
extern u8 mousePresent;
// 1 while this module has the pointer shown; start 0 (the driver's pointer is
// hidden after its reset, so the two agree).
extern u8 pointerVisible;

// Mouse set-up at start-up, once, after graphics has started.
void DetectMouse();
// Poll loops before they wait for input; the driver sees show and hide
// strictly alternating, however often callers ask.
void ShowPointer();
// Before every drawing, and when a poll loop ends.
void HidePointer();
// Every poll loop: driver position and buttons into x, y, buttons. Without a
// driver the three keep their values.
void ReadMouse(i16& x, i16& y, i16& buttons);
// End of every pressed-button drawing: shows the pointer, waits until no
// button is held, returns with the pointer hidden; the shared mouse state is
// left untouched.
void WaitButtonRelease();
// Start-up, the dialogs and the insect drift; the driver clamps to the range.
void SetPointerPosition(i16 x, i16 y);
// PointerLimitsFullScreen and PointerLimitsDialog.
void SetPointerLimits(i16 minX, i16 maxX, i16 minY, i16 maxY);
// Start-up, the main loop's right button, the information dialog: shape 1..3.
void SetPointerShape(u16 shape);
// Start-up and every dialog's closing: the range screenMinX..screenMaxX,
// screenMinY..screenMaxY.
void PointerLimitsFullScreen();
// Every dialog's opening: the inside of the dialog frame, 6 pixels in.
void PointerLimitsDialog();
// Every dialog's opening: DialogYes onto "Ja", DialogOk onto "OK".
void PlacePointerOnDialogButton(u16 button);
// Main loop and dialog loops: whether the last position ReadMouse stored lies
// in the rectangle, all four edges included; a negative position lies in none.
bool PointInRect(u16 x1, u16 y1, u16 x2, u16 y2);
