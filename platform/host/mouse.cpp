// Mouse driver (INT 33h): show counter, position within its range, buttons
// and the graphics pointer shape. The front ends and the script move it.
#include "platform/mouse_driver.h"

#include "platform/host/machine.h"

namespace host {

namespace {

// The driver's own arrow, hot spot at its tip.
const uint16_t arrowScreen[16] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                  0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F};
const uint16_t arrowCursor[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                  0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

struct Driver {
    bool present = true;
    int showCounter = -1;  // shown at 0
    int x = 320, y = 100;
    int minX = 0, maxX = 639, minY = 0, maxY = 199;
    int buttons = 0;
    PointerShape shape{};
} mouse;

unsigned long buttonReads = 0;  // every function 3, a driver reset or not

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void ClampPosition() {
    mouse.x = Clamp(mouse.x, mouse.minX, mouse.maxX);
    mouse.y = Clamp(mouse.y, mouse.minY, mouse.maxY);
}

void SetRange(int& lo, int& hi, int a, int b) {
    Charge(CostMouse);
    if (!mouse.present) return;
    lo = a < b ? a : b;
    hi = a < b ? b : a;
    ClampPosition();
}

// The screen height the driver assumes for the video mode it finds.
int ModeMaxY() {
    switch (VgaCurrentMode()) {
        case 0x12: case 0x11: return 479;
        case 0x10: case 0x0F: return 349;
        default: return 199;
    }
}

// What function 0 does: hidden, whole screen, centred, the arrow.
void Reset() {
    mouse.showCounter = -1;
    mouse.minX = 0;
    mouse.maxX = 639;
    mouse.minY = 0;
    mouse.maxY = ModeMaxY();
    mouse.x = (mouse.maxX + 1) / 2;
    mouse.y = (mouse.maxY + 1) / 2;
    mouse.shape.hotX = mouse.shape.hotY = 0;
    for (int i = 0; i < 16; ++i) {
        mouse.shape.screenMask[i] = arrowScreen[i];
        mouse.shape.cursorMask[i] = arrowCursor[i];
    }
}

}  // namespace

void MouseInstalled(bool present) {
    mouse = Driver();
    mouse.present = present;
    Reset();
}

void MouseMoveTo(int x, int y) {
    mouse.x = x;
    mouse.y = y;
    ClampPosition();
}

void MouseMoveBy(int dx, int dy) { MouseMoveTo(mouse.x + dx, mouse.y + dy); }

void MouseRange(int& minX, int& maxX, int& minY, int& maxY) {
    minX = mouse.minX;
    maxX = mouse.maxX;
    minY = mouse.minY;
    maxY = mouse.maxY;
}

void MouseButton(int bit, bool down) {
    if (bit < 0 || bit > 2) return;
    if (down) mouse.buttons |= 1 << bit;
    else mouse.buttons &= ~(1 << bit);
}

unsigned long MouseButtonReads() { return buttonReads; }

PointerShape MousePointer() {
    PointerShape p = mouse.shape;
    p.shown = mouse.present && mouse.showCounter == 0;
    p.x = mouse.x;
    p.y = mouse.y;
    return p;
}

}  // namespace host

using host::mouse;

// 0: AX = FFFFh when a driver answers; with none, INT 33h leaves AX at 0.
u16 MouReset() {
    host::Charge(host::CostMouse);
    if (!mouse.present) return 0;
    host::Reset();
    return 0xFFFF;
}

// 1: the counter never goes above 0, so one show undoes any number of shows.
void MouShow() {
    host::Charge(host::CostMouse);
    if (mouse.present && mouse.showCounter < 0) ++mouse.showCounter;
}

// 2: every hide needs its own show.
void MouHide() {
    host::Charge(host::CostMouse);
    if (mouse.present) --mouse.showCounter;
}

// 3
void MouRead(i16& x, i16& y, u16& buttons) {
    host::Charge(host::CostMouse);
    ++host::buttonReads;
    if (!mouse.present) {
        x = y = 0;
        buttons = 0;
        return;
    }
    x = i16(mouse.x);
    y = i16(mouse.y);
    buttons = u16(mouse.buttons);
}

// 4
void MouSetPosition(i16 x, i16 y) {
    host::Charge(host::CostMouse);
    if (mouse.present) host::MouseMoveTo(x, y);
}

// 7 and 8: the driver takes the smaller value as the minimum and pulls the
// pointer inside.
void MouSetRangeX(i16 minX, i16 maxX) { host::SetRange(mouse.minX, mouse.maxX, minX, maxX); }
void MouSetRangeY(i16 minY, i16 maxY) { host::SetRange(mouse.minY, mouse.maxY, minY, maxY); }

// 9
void MouSetShape(i16 hotX, i16 hotY, const u16* masks32) {
    host::Charge(host::CostMouse);
    if (!mouse.present) return;
    mouse.shape.hotX = hotX;
    mouse.shape.hotY = hotY;
    for (int i = 0; i < 16; ++i) {
        mouse.shape.screenMask[i] = masks32[i];
        mouse.shape.cursorMask[i] = masks32[16 + i];
    }
}
