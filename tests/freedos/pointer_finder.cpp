#include "pointer_finder.h"

#include <algorithm>
#include <cstdlib>

#include "menu/pointer/pointer.h"

namespace freedos {

namespace {

struct Painted {
    int dx, dy;
    uint32_t colour;
};

// The pixels the shape paints whatever lies under it: screen mask 0, black
// or white by the cursor mask.
std::vector<Painted> PaintedPixels(int shape) {
    const PointerShapeRecord& s = pointerShapes[shape - 1];
    std::vector<Painted> painted;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) {
            int bit = 15 - column;
            if (!(s.screenMask[row] >> bit & 1))
                painted.push_back({column - s.hotX, row - s.hotY, (s.cursorMask[row] >> bit & 1) ? 0xFFFFFFu : 0u});
        }
    return painted;
}

// Counts for a move of d pixels: half the way at the gain seen so far,
// at least one count, at most ten (larger moves the driver speeds up more).
int Counts(int d, double gain) {
    if (d == 0) return 0;
    int c = int(d / (2 * gain));
    if (c == 0) c = d > 0 ? 1 : -1;
    return std::max(-10, std::min(10, c));
}

}  // namespace

bool FindPointer(const Picture& p, int shape, int& x, int& y) {
    const std::vector<Painted> painted = PaintedPixels(shape);
    int found = 0;
    for (int hy = -15; hy < p.height + 15; ++hy)
        for (int hx = -15; hx < p.width + 15; ++hx) {
            size_t inside = 0;
            bool match = true;
            for (const Painted& q : painted) {
                int px = hx + q.dx, py = hy + q.dy;
                if (px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
                if (p.Pixel(px, py) != q.colour) {
                    match = false;
                    break;
                }
                ++inside;
            }
            // Most of the shape must be on the screen, or a few black
            // pixels of it would match anywhere.
            if (match && inside * 2 > painted.size()) {
                if (found++) return false;
                x = hx;
                y = hy;
            }
        }
    return found == 1;
}

bool InPointerBox(int shape, int x, int y, int px, int py) {
    const PointerShapeRecord& s = pointerShapes[shape - 1];
    int left = x - s.hotX, top = y - s.hotY;
    return px >= left && px < left + 16 && py >= top && py < top + 16;
}

void ExpectPointerAt(const Picture& p, int shape, Point at, const std::string& what) {
    int x = -1, y = -1;
    EXPECT_TRUE(FindPointer(p, shape, x, y)) << what << ": no pointer, or more than one";
    EXPECT_EQ(x, at.x) << what;
    EXPECT_EQ(y, at.y) << what;
}

bool PointInto(Machine& machine, const Rect& r) {
    const int margin = 3;
    double gainX = 1, gainY = 1;
    int lastX = 0, lastY = 0, movedX = 0, movedY = 0;
    for (int step = 0; step < 80; ++step) {
        int x, y;
        if (!FindPointer(machine.Screenshot(), PointerArrow, x, y)) return false;
        // What the last move did teaches the next one.
        if (std::abs(movedX) >= 2) gainX = std::max(0.5, std::min(4.0, double(std::abs(x - lastX)) / std::abs(movedX)));
        if (std::abs(movedY) >= 2) gainY = std::max(0.5, std::min(4.0, double(std::abs(y - lastY)) / std::abs(movedY)));
        if (x >= r.x1 + margin && x <= r.x2 - margin && y >= r.y1 + margin && y <= r.y2 - margin) return true;
        movedX = Counts((r.x1 + r.x2) / 2 - x, gainX);
        movedY = Counts((r.y1 + r.y2) / 2 - y, gainY);
        lastX = x;
        lastY = y;
        machine.MouseMove(movedX, movedY);
        machine.Pause(150);
    }
    return false;
}

}  // namespace freedos
