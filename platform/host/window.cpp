// The SDL2 window of the graphics modes: shows the VGA picture at the largest
// whole scale that fits the window (resizable, Alt+Enter for fullscreen on
// the desktop's resolution), centred on black, with the driver's pointer
// drawn in, and turns the user's mouse and keys into machine input.
// Interactive runs only.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/exit_codes.h"
#include "platform/host/cp437.h"
#include "platform/host/machine.h"
#include "platform/host/sdl_library.h"
#include "platform/host/vga_picture.h"
#include "platform/host/window_layout.h"

namespace host {

namespace {

const uint32_t minFrameMillis = 16;  // at most about 60 pictures a second

// SDL2's functions, from the first WindowOpen on: every other function here
// runs only while a window is open.
const SdlLibrary* sdl = nullptr;

struct Window {
    bool videoUp = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // the picture's
    bool fullscreen = false;
    WindowLayout layout{1, 0, 0, 0, 0};  // the picture in window coordinates, as mouse events give them
    bool drawn = false;
    uint64_t drawnVersion = 0;
    PointerShape drawnPointer{};
    uint32_t drawnAt = 0;
    int restX = 0, restY = 0;  // motion not yet a whole driver step
    int releaseLater = 0;              // buttons released before a read of the program saw them pressed
    unsigned long pressedAtRead[3]{};  // MouseButtonReads() when each was pressed
    bool handInside = false;   // the last motion, in window coordinates, until the hand leaves
    int handX = 0, handY = 0;
    int windowedW = 0, windowedH = 0;  // the window's size before fullscreen
} win;

bool SamePointer(const PointerShape& a, const PointerShape& b) {
    if (a.shown != b.shown) return false;
    if (!a.shown) return true;
    return a.x == b.x && a.y == b.y && a.hotX == b.hotX && a.hotY == b.hotY &&
           std::equal(a.screenMask, a.screenMask + 16, b.screenMask) &&
           std::equal(a.cursorMask, a.cursorMask + 16, b.cursorMask);
}

// The largest whole factor that fits the desktop, leaving room for the
// frame: the size a window opens at.
int ScaleFor(int width, int height) {
    SDL_DisplayMode desktop;
    if (sdl->GetDesktopDisplayMode(0, &desktop) != 0) return 1;
    int scale = std::min((desktop.w - 64) / width, (desktop.h - 96) / height);
    return std::max(1, scale);
}

bool MakeTexture(std::string& reason) {
    if (win.texture) sdl->DestroyTexture(win.texture);
    win.texture = sdl->CreateTexture(win.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, win.width,
                                    win.height);
    if (!win.texture) reason = sdl->GetError();
    win.drawn = false;
    return win.texture != nullptr;
}

void Draw() {
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    VgaPicture(rgb, width, height);
    if (width != win.width || height != win.height) {
        std::string reason;
        if (!WindowOpen(width, height, reason)) return;
    }
    sdl->UpdateTexture(win.texture, nullptr, rgb.data(), width * 3);
    // Placed in the renderer's pixels, which a high-density display makes
    // more than the window's coordinates.
    int outW = 0, outH = 0;
    sdl->GetRendererOutputSize(win.renderer, &outW, &outH);
    const WindowLayout out = FitPicture(width, height, outW, outH);
    const SDL_Rect picture = {out.x, out.y, out.w, out.h};
    sdl->SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    sdl->RenderClear(win.renderer);
    sdl->RenderCopy(win.renderer, win.texture, nullptr, &picture);
    sdl->RenderPresent(win.renderer);
    win.drawn = true;
    win.drawnVersion = VgaPictureVersion();
    win.drawnPointer = MousePointer();
    win.drawnAt = sdl->GetTicks();
}

// The picture's place in the window as it is now; on every change of the
// window's size and of the picture's.
void Relayout() {
    int w = 0, h = 0;
    sdl->GetWindowSize(win.window, &w, &h);
    const WindowLayout now = FitPicture(win.width, win.height, w, h);
    // Motion left over counts in the old scale's pixels.
    if (now.scale != win.layout.scale) win.restX = win.restY = 0;
    win.layout = now;
    win.drawn = false;
}

// While the program leaves the pointer the whole screen, the pointer is kept
// under the hidden host cursor: the two drift apart otherwise (the host
// cursor leaves the window, a dialog held the pointer back, the picture moved
// under the hand when the window changed size) and a click would land away
// from the hand.
void FollowHand(int x, int y) {
    int minX, maxX, minY, maxY;
    MouseRange(minX, maxX, minY, maxY);
    if (minX > 0 || minY > 0 || maxX < 639 || maxY < win.height - 1) return;
    int driverX, driverY;
    OutputToDriver(win.layout, win.height, x, y, driverX, driverY);
    MouseMoveTo(driverX, driverY);
}

// After a resize or the switch to or from fullscreen: the hand has not moved,
// the picture has. Where SDL does not know the hand (no mouse focus), its
// last motion inside the window tells.
void FollowHandWhereItIs() {
    int x = win.handX, y = win.handY;
    if (sdl->GetMouseFocus() == win.window) sdl->GetMouseState(&x, &y);
    else if (!win.handInside) return;
    FollowHand(x, y);
}

// Window pixels to driver steps: the driver counts 640 across in every
// graphics mode, so a 320-wide picture moves two steps a pixel. Motion is
// applied as a delta, so that it adds to what the program does with the
// pointer (the insect's crawl).
void Motion(int x, int y, int dx, int dy) {
    const int perPixelX = win.width == 320 ? 2 : 1, scale = win.layout.scale;
    win.restX += dx * perPixelX;
    win.restY += dy;
    int stepX = win.restX / scale, stepY = win.restY / scale;
    win.restX -= stepX * scale;
    win.restY -= stepY * scale;
    if (stepX || stepY) MouseMoveBy(stepX, stepY);
    win.handInside = true;
    win.handX = x;
    win.handY = y;
    FollowHand(x, y);
}

// Alt+Enter: fullscreen at the desktop's own resolution (no mode change, so
// the switch is quick and the desktop stays as it was), and back.
void ToggleFullscreen() {
    if (!win.fullscreen) sdl->GetWindowSize(win.window, &win.windowedW, &win.windowedH);
    if (sdl->SetWindowFullscreen(win.window, win.fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
    win.fullscreen = !win.fullscreen;
    // Not every video driver gives the old size back by itself.
    if (!win.fullscreen) sdl->SetWindowSize(win.window, win.windowedW, win.windowedH);
    Relayout();
    FollowHandWhereItIs();
}

// Scan codes of the letters a..z and of the digits 0..9 on a PC keyboard.
const uint8_t letterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
const uint8_t digitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

uint16_t Code(int scan, int ascii) { return uint16_t(scan << 8 | ascii); }

// F1..F12 with shift, ctrl or alt: the BIOS's second codes.
uint16_t FunctionKey(int n, SDL_Keymod mod) {
    if (n <= 10) {
        int base = (mod & KMOD_ALT) ? 0x68 : (mod & KMOD_CTRL) ? 0x5E : (mod & KMOD_SHIFT) ? 0x54 : 0x3B;
        return Code(base + n - 1, 0);
    }
    int base = (mod & KMOD_ALT) ? 0x8B : (mod & KMOD_CTRL) ? 0x89 : (mod & KMOD_SHIFT) ? 0x87 : 0x85;
    return Code(base + n - 11, 0);
}

// The BIOS code of a key, or 0 when the key gives none here (printable
// characters other than letters, digits and blank come as text input).
uint16_t BiosCode(const SDL_Keysym& key) {
    SDL_Keymod mod = SDL_Keymod(key.mod);
    bool alt = mod & KMOD_ALT, ctrl = mod & KMOD_CTRL, shift = mod & KMOD_SHIFT;
    SDL_Keycode k = key.sym;
    if (k >= SDLK_a && k <= SDLK_z) {
        int i = int(k - SDLK_a), scan = letterScan[i];
        if (alt) return Code(scan, 0);
        if (ctrl) return Code(scan, i + 1);
        bool upper = shift != ((mod & KMOD_CAPS) != 0);
        return Code(scan, (upper ? 'A' : 'a') + i);
    }
    if (k >= SDLK_0 && k <= SDLK_9 && !shift) {
        int i = int(k - SDLK_0);
        if (alt) return Code(i == 0 ? 0x81 : 0x77 + i, 0);
        return ctrl ? 0 : Code(digitScan[i], '0' + i);
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) return FunctionKey(int(k - SDLK_F1) + 1, mod);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_0) {
        // Keypad 1..9, 0: digits with Num Lock, else the cursor keys they carry.
        static const uint8_t keypadScan[10] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52};
        int i = int(k - SDLK_KP_1), digit = (i + 1) % 10;
        return (mod & KMOD_NUM) ? Code(keypadScan[i], '0' + digit) : Code(keypadScan[i], 0);
    }
    switch (k) {
        case SDLK_RETURN: case SDLK_KP_ENTER: return Code(0x1C, 0x0D);
        case SDLK_ESCAPE: return Code(0x01, 0x1B);
        case SDLK_SPACE: return Code(0x39, ' ');
        case SDLK_BACKSPACE: return Code(0x0E, 0x08);
        case SDLK_TAB: return shift ? Code(0x0F, 0) : Code(0x0F, 0x09);
        case SDLK_UP: return Code(0x48, 0);
        case SDLK_DOWN: return Code(0x50, 0);
        case SDLK_LEFT: return Code(0x4B, 0);
        case SDLK_RIGHT: return Code(0x4D, 0);
        case SDLK_HOME: return Code(0x47, 0);
        case SDLK_END: return Code(0x4F, 0);
        case SDLK_PAGEUP: return Code(0x49, 0);
        case SDLK_PAGEDOWN: return Code(0x51, 0);
        case SDLK_INSERT: return Code(0x52, 0);
        case SDLK_DELETE: return Code(0x53, 0);
        default: return 0;
    }
}

// Text input for the characters the key table leaves out (punctuation,
// umlauts): CP437 with no scan code.
void TextInput(const char* utf8) {
    std::string text(utf8), cp437;
    Utf8ToCp437(text, cp437);
    for (unsigned char ch : cp437) {
        bool fromKeyTable = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ';
        if (!fromKeyTable) KeyboardPush(Code(0, ch));
    }
}

void Key(const SDL_KeyboardEvent& e) {
    const SDL_Keysym& key = e.keysym;
    bool ctrl = key.mod & KMOD_CTRL;
    // Ctrl+Break: most keyboards send it as Ctrl+Pause.
    if ((key.sym == SDLK_PAUSE && ctrl) || key.sym == SDLK_CANCEL) {
        KeyboardBreak();
        return;
    }
    // Alt+Enter belongs to the window, as in emulators; the program never
    // sees it.
    if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
        if (!e.repeat) ToggleFullscreen();
        return;
    }
    uint16_t code = BiosCode(key);
    if (code) KeyboardPush(code);
}

}  // namespace

bool WindowOpen(int width, int height, std::string& reason) {
    if (!sdl && !(sdl = SdlOpen(reason))) return false;
    if (!win.videoUp) {
        // The machine core handles Ctrl+C and termination itself.
        sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) {
            reason = sdl->GetError();
            return false;
        }
        // Without a display SDL falls back to drivers that show nothing; only
        // someone who asked for one by name gets it.
        std::string driver = sdl->GetCurrentVideoDriver() ? sdl->GetCurrentVideoDriver() : "";
        if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
            sdl->QuitSubSystem(SDL_INIT_VIDEO);
            reason = "no X11 or Wayland display answered";
            return false;
        }
        win.videoUp = true;
    }
    if (win.window && win.width == width && win.height == height) return true;
    win.width = width;
    win.height = height;
    const int scale = ScaleFor(width, height);
    if (win.window) {
        // A new mode: a fullscreen window stays so, a window takes the new
        // picture's opening size.
        sdl->SetWindowMinimumSize(win.window, width, height);
        if (!win.fullscreen) sdl->SetWindowSize(win.window, width * scale, height * scale);
        Relayout();
        return MakeTexture(reason);
    }
    win.window = sdl->CreateWindow("Mirsant", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                  height * scale, SDL_WINDOW_RESIZABLE);
    if (!win.window) {
        reason = sdl->GetError();
        return false;
    }
    // Never smaller than the picture at scale 1.
    sdl->SetWindowMinimumSize(win.window, width, height);
    Relayout();
    win.renderer = sdl->CreateRenderer(win.window, -1, 0);
    if (!win.renderer) {
        reason = sdl->GetError();
        WindowClose();
        return false;
    }
    sdl->ShowCursor(SDL_DISABLE);  // the driver's pointer is drawn into the picture
    sdl->StartTextInput();
    if (!MakeTexture(reason)) {
        WindowClose();
        return false;
    }
    return true;
}

bool WindowShown() { return win.window != nullptr; }

void WindowServe() {
    if (!win.window) return;
    // A click quicker than the program's reads (a tool's, a quick tap, or
    // one while the program draws) would be pressed and released before the
    // program ever saw it: a release waits until a read of the buttons has
    // come after the press, as a hand holds a button longer than a poll.
    for (int bit = 0; bit < 3; ++bit)
        if (win.releaseLater & 1 << bit && MouseButtonReads() != win.pressedAtRead[bit]) {
            MouseButton(bit, false);
            win.releaseLater &= ~(1 << bit);
        }
    SDL_Event e;
    while (sdl->PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                std::fprintf(stderr, "machine: window closed, run ended as by a user break\n");
                EndRun(ExitUserBreak);
            case SDL_MOUSEMOTION: Motion(e.motion.x, e.motion.y, e.motion.xrel, e.motion.yrel); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int bit = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                if (bit < 0) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    win.releaseLater &= ~(1 << bit);
                    win.pressedAtRead[bit] = MouseButtonReads();
                    MouseButton(bit, true);
                } else if (MouseButtonReads() == win.pressedAtRead[bit]) {
                    win.releaseLater |= 1 << bit;
                } else {
                    MouseButton(bit, false);
                }
                break;
            }
            case SDL_KEYDOWN: Key(e.key); break;
            case SDL_TEXTINPUT: TextInput(e.text.text); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) win.drawn = false;
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) win.handInside = false;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Relayout();
                    FollowHandWhereItIs();
                }
                break;
            default: break;
        }
    }
    bool changed = !win.drawn || win.drawnVersion != VgaPictureVersion() || !SamePointer(win.drawnPointer, MousePointer());
    if (changed && sdl->GetTicks() - win.drawnAt >= minFrameMillis) Draw();
}

void WindowClose() {
    if (win.texture) sdl->DestroyTexture(win.texture);
    if (win.renderer) sdl->DestroyRenderer(win.renderer);
    if (win.window) sdl->DestroyWindow(win.window);
    win.texture = nullptr;
    win.renderer = nullptr;
    win.window = nullptr;
    win.width = win.height = 0;
    win.fullscreen = false;
    win.handInside = false;
    win.drawn = false;
}

}  // namespace host
