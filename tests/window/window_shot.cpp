// window_shot: what a window shows on its X display, for window_sessions.sh,
// which must not send the next key or click before the menu is ready for it.
//
//   window_shot hash WINDOW [X1 Y1 X2 Y2]
//       prints a hash of the window's pixels
//   window_shot settle WINDOW FROM TIMEOUT_MS [X1 Y1 X2 Y2]
//       waits until the pixels differ from the hash FROM (with FROM "-":
//       until they are not all black) and then hold still for a second;
//       prints the hash they settled on, exit status 1 after TIMEOUT_MS
//   window_shot change WINDOW FROM TIMEOUT_MS [X1 Y1 X2 Y2]
//       waits only until they differ from FROM (a button held down until
//       the menu has drawn it pressed)
//
// The rectangle (window pixels, inclusive) is left out: the clock field,
// whose minute may turn at any moment. The window is read through the root
// window, so that a part of it beyond the screen's edge is no error, only
// left out.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct Rect {
    long x1 = 1, y1 = 1, x2 = 0, y2 = 0;  // empty
    bool Holds(long x, long y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct Shot {
    bool ok = false;
    uint64_t hash = 0;
    bool black = true;
};

// The window's pixels on the screen, hashed (FNV-1a) outside the rectangle.
Shot Take(Display* d, Window w, const Rect& leftOut) {
    Shot s;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return s;
    const Window root = DefaultRootWindow(d);
    int left, top;
    Window child;
    if (!XTranslateCoordinates(d, w, root, 0, 0, &left, &top, &child)) return s;
    const int screenW = DisplayWidth(d, DefaultScreen(d)), screenH = DisplayHeight(d, DefaultScreen(d));
    const int x1 = left < 0 ? 0 : left, y1 = top < 0 ? 0 : top;
    const int x2 = left + a.width > screenW ? screenW : left + a.width;
    const int y2 = top + a.height > screenH ? screenH : top + a.height;
    if (x2 <= x1 || y2 <= y1) return s;
    XImage* image = XGetImage(d, root, x1, y1, unsigned(x2 - x1), unsigned(y2 - y1), AllPlanes, ZPixmap);
    if (!image) return s;
    uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            if (leftOut.Holds(x1 - left + x, y1 - top + y)) continue;
            const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFF;
            if (pixel) s.black = false;
            for (int byte = 0; byte < 3; ++byte) h = (h ^ ((pixel >> (8 * byte)) & 0xFF)) * 1099511628211ull;
        }
    XDestroyImage(image);
    s.ok = true;
    s.hash = h;
    return s;
}

int Usage() {
    std::fprintf(stderr, "usage: window_shot hash WINDOW [X1 Y1 X2 Y2]\n"
                         "       window_shot settle|change WINDOW FROM TIMEOUT_MS [X1 Y1 X2 Y2]\n");
    return 2;
}

// A window id as xdotool prints it (decimal) or as X tools do (0x...).
bool ParseWindow(const char* text, Window& w) {
    char* end;
    w = Window(std::strtoul(text, &end, 0));
    return *text && !*end && w;
}

void ParseRect(char** words, Rect& r) {
    r.x1 = std::atol(words[0]);
    r.y1 = std::atol(words[1]);
    r.x2 = std::atol(words[2]);
    r.y2 = std::atol(words[3]);
}

// The X server's complaint about a window that went away: a failed shot.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string verb = argv[1];
    Window w;
    if (!ParseWindow(argv[2], w)) return Usage();
    Rect leftOut;
    const int rectAt = verb == "hash" ? 3 : 5;
    if (verb != "hash" && verb != "settle" && verb != "change") return Usage();
    if (argc != rectAt && argc != rectAt + 4) return Usage();
    if (argc == rectAt + 4) ParseRect(argv + rectAt, leftOut);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "window_shot: no display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    if (verb == "hash") {
        const Shot s = Take(d, w, leftOut);
        if (!s.ok) return 1;
        std::printf("%016" PRIx64 "\n", s.hash);
        return 0;
    }

    const std::string from = argv[3];
    const long timeoutMs = std::atol(argv[4]);
    // Still for a whole second: a dialog's button stays pressed for half a
    // second before the dialog closes.
    const long stillMs = verb == "change" ? 0 : 1000, pollMs = verb == "change" ? 20 : 100;
    bool changed = false;
    uint64_t last = 0;
    long still = 0;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(timeoutMs)) {
        const Shot s = Take(d, w, leftOut);
        if (s.ok) {
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016" PRIx64, s.hash);
            if (verb == "change" && (from == "-" ? !s.black : from != hex)) {
                std::printf("%s\n", hex);
                return 0;
            }
            still = changed && s.hash == last ? still + pollMs : 0;
            if (verb == "settle" && still >= stillMs) {
                std::printf("%s\n", hex);
                return 0;
            }
            changed = changed || (from == "-" ? !s.black : from != hex);
            last = s.hash;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    std::fprintf(stderr, "window_shot: the window did not %s within %ld ms\n", verb == "change" ? "change" : "settle",
                 timeoutMs);
    return 1;
}
