#include "window_grab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace dosbox {

namespace {

// A window that went away between two requests is a failed grab, not the
// end of the test program (Xlib's own handler exits).
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The position of a mask's lowest bit and its width, to read a channel.
void Channel(unsigned long mask, int& shift, int& bits) {
    shift = bits = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++shift;
    while (mask & 1) mask >>= 1, ++bits;
}

}  // namespace

WindowGrab::WindowGrab(const std::string& display) {
    XSetErrorHandler(IgnoreError);
    x_ = XOpenDisplay(display.c_str());
}

WindowGrab::~WindowGrab() {
    if (x_) XCloseDisplay(x_);
}

bool WindowGrab::Take(unsigned long window, support::Picture& picture) {
    if (!x_ || !window) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(x_, window, &a) || a.map_state != IsViewable || a.width <= 0 || a.height <= 0)
        return false;
    XImage* image = XGetImage(x_, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image) return false;
    int shift[3], bits[3];
    Channel(image->red_mask, shift[0], bits[0]);
    Channel(image->green_mask, shift[1], bits[1]);
    Channel(image->blue_mask, shift[2], bits[2]);
    picture.width = image->width;
    picture.height = image->height;
    picture.rgb.resize(size_t(image->width) * image->height * 3);
    uint8_t* out = picture.rgb.data();
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            for (int c = 0; c < 3; ++c) {
                const unsigned long v = pixel >> shift[c] & ((1ul << bits[c]) - 1);
                *out++ = uint8_t(bits[c] >= 8 ? v >> (bits[c] - 8) : v << (8 - bits[c]));
            }
        }
    XDestroyImage(image);
    return true;
}

}  // namespace dosbox
