#include "platform/host/window_layout.h"

namespace host {

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Division rounding towards minus infinity, so that the pixel left of the
// picture's edge is -1, not 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

WindowLayout FitPicture(int pictureW, int pictureH, int outW, int outH) {
    int scale = 1;
    if (pictureW > 0 && pictureH > 0) {
        const int byWidth = outW / pictureW, byHeight = outH / pictureH;
        scale = byWidth < byHeight ? byWidth : byHeight;
        if (scale < 1) scale = 1;
    }
    WindowLayout l;
    l.scale = scale;
    l.w = pictureW * scale;
    l.h = pictureH * scale;
    // Odd leftovers put the extra pixel right and below.
    l.x = FloorDiv(outW - l.w, 2);
    l.y = FloorDiv(outH - l.h, 2);
    return l;
}

void OutputToDriver(const WindowLayout& layout, int pictureH, int ox, int oy, int& driverX, int& driverY) {
    driverX = Clamp(FloorDiv((ox - layout.x) * 640, layout.w), 0, 639);
    driverY = Clamp(FloorDiv(oy - layout.y, layout.scale), 0, pictureH - 1);
}

}  // namespace host
