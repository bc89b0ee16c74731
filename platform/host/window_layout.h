// Where the VGA picture sits in the window (or on the fullscreen desktop):
// the largest whole scale that fits, centred, black around it. Pure
// arithmetic, apart from SDL, so that it can be tested alone.
#pragma once

namespace host {

struct WindowLayout {
    int scale;       // whole factor, at least 1
    int x, y;        // top left of the picture in the output
    int w, h;        // the picture's size in the output
};

// The window front end, on every size change and for every mouse position:
// the picture of pictureW x pictureH in an output of outW x outH. An output
// too small even for scale 1 gets scale 1, centred (cut at the edges).
WindowLayout FitPicture(int pictureW, int pictureH, int outW, int outH);

// The mouse driver's position under output position (ox, oy): the driver
// counts 640 across in every graphics mode and one a picture row down.
// Clamped to the picture, so that a hand on the border puts the pointer on
// the nearest edge.
void OutputToDriver(const WindowLayout& layout, int pictureH, int ox, int oy, int& driverX, int& driverY);

}  // namespace host
