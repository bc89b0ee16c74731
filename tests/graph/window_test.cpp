// The window front end's input, fed with SDL events on SDL's dummy video
// driver: keys become BIOS codes, motion becomes driver steps, buttons the
// driver's button bits. And with no display at all, no window opens.
#include <SDL.h>

#include <cstdlib>

#include "graph_fixture.h"
#include "platform/keyboard_bios.h"
#include "platform/mouse_driver.h"
#include "platform/user_break.h"
#include "platform/host/window_layout.h"
#include "platform/video_bios.h"

namespace {

// In the video mode of that size, so that a picture drawn meanwhile does not
// turn the window to another size (and scale) under the test.
void OpenDummyWindow(int width, int height) {
    VidSetMode(width == 320 ? 0x13 : height == 350 ? 0x10 : 0x12);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string reason;
    ASSERT_TRUE(host::WindowOpen(width, height, reason)) << reason;
}

int WindowScale(int width) {
    // The one window there is, whatever number SDL gave it.
    for (Uint32 id = 1; id < 1000; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            return w / width;
        }
    }
    return 0;
}

void PushKey(SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

std::vector<u16> Keys() {
    std::vector<u16> keys;
    while (KbdTest()) keys.push_back(KbdRead());
    return keys;
}

}  // namespace

TEST(Window, KeysBecomeBiosCodes) {
    StartMachine();
    OpenDummyWindow(640, 480);
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        u16 code;
    } cases[] = {
        {SDLK_a, KMOD_NONE, 0x1E61},   {SDLK_a, KMOD_LSHIFT, 0x1E41}, {SDLK_j, KMOD_CAPS, 0x244A},
        {SDLK_a, KMOD_LCTRL, 0x1E01},  {SDLK_n, KMOD_LALT, 0x3100},   {SDLK_1, KMOD_NONE, 0x0231},
        {SDLK_0, KMOD_NONE, 0x0B30},   {SDLK_1, KMOD_LALT, 0x7800},   {SDLK_F1, KMOD_NONE, 0x3B00},
        {SDLK_F1, KMOD_LALT, 0x6800},  {SDLK_F9, KMOD_RALT, 0x7000},  {SDLK_F12, KMOD_LALT, 0x8C00},
        {SDLK_F2, KMOD_LSHIFT, 0x5500}, {SDLK_UP, KMOD_NONE, 0x4800}, {SDLK_RIGHT, KMOD_NONE, 0x4D00},
        {SDLK_RETURN, KMOD_NONE, 0x1C0D}, {SDLK_ESCAPE, KMOD_NONE, 0x011B}, {SDLK_SPACE, KMOD_NONE, 0x3920},
        {SDLK_TAB, KMOD_LSHIFT, 0x0F00}, {SDLK_KP_8, KMOD_NUM, 0x4838}, {SDLK_KP_8, KMOD_NONE, 0x4800},
    };
    for (const auto& c : cases) {
        PushKey(c.sym, c.mod);
        host::WindowServe();
        EXPECT_EQ(Keys(), std::vector<u16>{c.code}) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
    host::WindowClose();
}

TEST(Window, TextInputBringsWhatTheKeyTableLacksOnce) {
    StartMachine();
    OpenDummyWindow(640, 480);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "a\xC3\xA4!", sizeof e.text.text);  // a (from the key table), ä, !
    SDL_PushEvent(&e);
    host::WindowServe();
    EXPECT_EQ(Keys(), (std::vector<u16>{0x0084, 0x0021}));
    host::WindowClose();
}

TEST(Window, CtrlBreakIsAUserBreak) {
    StartMachine();
    OpenDummyWindow(640, 480);
    PushKey(SDLK_PAUSE, KMOD_LCTRL);
    host::WindowServe();
    EXPECT_TRUE(BrkPending());
    EXPECT_EQ(Keys(), std::vector<u16>{0x0000});
    host::WindowClose();
}

// One motion event at window pixel (x, y) that moved by (dx, dy).
void PushMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void PushButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    SDL_PushEvent(&e);
}

TEST(Window, MotionIsADeltaInARangeAndFollowsTheHandOnTheWholeScreen) {
    for (int width : {640, 320}) {
        SCOPED_TRACE(width);
        const int height = width == 640 ? 480 : 200;
        StartMachine();
        ASSERT_NE(MouReset(), 0);
        OpenDummyWindow(width, height);
        int scale = WindowScale(width);
        ASSERT_GE(scale, 1);
        i16 x = 0, y = 0;
        u16 buttons = 0;

        // A dialog's range: the motion adds to where the program put the pointer.
        MouSetRangeX(50, 300);
        MouSetRangeY(50, 150);
        MouSetPosition(100, 100);
        PushMotion(5 * scale, 5 * scale, 10 * scale, -4 * scale);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
        host::WindowServe();
        MouRead(x, y, buttons);
        EXPECT_EQ(x, width == 640 ? 110 : 120) << "the driver counts 640 across";
        EXPECT_EQ(y, 96);
        EXPECT_EQ(buttons, 2);
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
        host::WindowServe();
        MouRead(x, y, buttons);
        EXPECT_EQ(buttons, 0);

        // The whole screen again: the pointer goes under the host cursor.
        MouSetRangeX(0, 639);
        MouSetRangeY(0, i16(height - 1));
        SDL_Delay(20);  // a picture is due: drawing it keeps the window as it is
        host::WindowServe();
        PushMotion(30 * scale, 40 * scale, 1, 1);
        host::WindowServe();
        MouRead(x, y, buttons);
        EXPECT_EQ(x, width == 640 ? 30 : 60);
        EXPECT_EQ(y, 40);
        host::WindowClose();
    }
}

// A click quicker than the program's reads: within one serve, or pressed in
// one serve and released in the next while the program read nothing (it was
// drawing). Either way the next read sees the button down, and the one after
// it up again.
TEST(Window, EveryClickIsSeenPressedOnceHoweverQuick) {
    StartMachine();
    ASSERT_NE(MouReset(), 0);
    OpenDummyWindow(640, 480);
    i16 x = 0, y = 0;
    u16 buttons = 0;
    for (bool twoServes : {false, true}) {
        SCOPED_TRACE(twoServes ? "pressed and released in two serves" : "within one serve");
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
        if (twoServes) host::WindowServe();
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
        host::WindowServe();
        host::WindowServe();
        MouRead(x, y, buttons);
        EXPECT_EQ(buttons, 1) << "released before the program could read it";
        host::WindowServe();
        MouRead(x, y, buttons);
        EXPECT_EQ(buttons, 0) << "still down after the program has seen it";
    }
    host::WindowClose();
}

TEST(Window, NoDisplayOpensNothingAndSaysWhy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: SDL not yet started
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            std::string reason;
            bool opened = host::WindowOpen(640, 480, reason);
            std::fprintf(stderr, "reason: %s\n", reason.c_str());
            std::exit(!opened && !reason.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "reason: .+");
}

namespace {

SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

// The colour of a pixel the renderer last drew, 0xRRGGBB.
Uint32 DrawnPixel(int x, int y) {
    SDL_Renderer* renderer = SDL_GetRenderer(TheWindow());
    Uint8 rgb[4] = {};
    SDL_Rect one = {x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB888, rgb, 4) != 0) return 0xDEADBE;
    return Uint32(rgb[2]) << 16 | Uint32(rgb[1]) << 8 | rgb[0];
}

// Serves until a picture has been drawn (pictures are at most ~60 a second).
void ServeAndDraw() {
    SDL_Delay(20);
    host::WindowServe();
}

i16 DriverX() {
    i16 x = 0, y = 0;
    u16 buttons = 0;
    MouRead(x, y, buttons);
    return x;
}

i16 DriverY() {
    i16 x = 0, y = 0;
    u16 buttons = 0;
    MouRead(x, y, buttons);
    return y;
}

}  // namespace

// Resized by the user: the picture at the largest whole scale that fits,
// centred on black, and the pointer put back under the hand, which has not
// moved while the picture has.
TEST(Window, ResizedWindowScalesCentresAndKeepsThePointerUnderTheHand) {
    StartGraphics();
    ASSERT_NE(MouReset(), 0);
    OpenDummyWindow(640, 480);
    FillScreen(15);
    ServeAndDraw();
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(window, &minW, &minH);
    EXPECT_EQ(minW, 640);
    EXPECT_EQ(minH, 480);

    // The hand at window (300, 200), the whole screen the pointer's range.
    SDL_WarpMouseInWindow(window, 300, 200);
    host::WindowServe();
    EXPECT_EQ(DriverX(), 300);
    EXPECT_EQ(DriverY(), 200);

    // 1500 x 1100: scale 2, the picture at (110, 70) to (1389, 1029).
    SDL_SetWindowSize(window, 1500, 1100);
    ServeAndDraw();
    EXPECT_EQ(DriverX(), (300 - 110) / 2) << "the pointer follows the picture under the hand";
    EXPECT_EQ(DriverY(), (200 - 70) / 2);
    const Uint32 white = DrawnPixel(110, 70);
    EXPECT_NE(white, 0u) << "the picture's top left corner";
    const struct {
        int x, y;
        bool picture;
    } probes[] = {{109, 70, false}, {110, 69, false}, {110, 70, true},  {1389, 1029, true},
                  {1390, 1029, false}, {1389, 1030, false}, {0, 0, false}, {1499, 1099, false}};
    for (const auto& p : probes)
        EXPECT_EQ(DrawnPixel(p.x, p.y), p.picture ? white : 0u) << p.x << "," << p.y;

    // Motion from here on maps through the new layout: window (510, 470) is
    // picture pixel (200, 200).
    PushMotion(510, 470, 1, 1);
    host::WindowServe();
    EXPECT_EQ(DriverX(), 200);
    EXPECT_EQ(DriverY(), 200);
    host::WindowClose();
}

// Alt+Enter: fullscreen on the desktop's resolution with the same rule, the
// key kept from the program; again: the window as it was.
TEST(Window, AltEnterTogglesFullscreenWithTheSameScaling) {
    StartGraphics();
    ASSERT_NE(MouReset(), 0);
    OpenDummyWindow(640, 480);
    ServeAndDraw();
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);

    PushKey(SDLK_RETURN, KMOD_LALT);
    ServeAndDraw();
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
    EXPECT_TRUE(Keys().empty()) << "Alt+Enter is the window's, not the program's";
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, desktop.w);
    EXPECT_EQ(h, desktop.h);
    const host::WindowLayout l = host::FitPicture(640, 480, desktop.w, desktop.h);
    PushMotion(l.x + l.scale * 40, l.y + l.scale * 30, 1, 1);
    host::WindowServe();
    EXPECT_EQ(DriverX(), 40);
    EXPECT_EQ(DriverY(), 30);

    PushKey(SDLK_RETURN, KMOD_LALT);
    ServeAndDraw();
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    PushMotion(40, 30, 1, 1);
    host::WindowServe();
    EXPECT_EQ(DriverX(), 40);
    EXPECT_EQ(DriverY(), 30);

    PushKey(SDLK_RETURN, KMOD_NONE);
    host::WindowServe();
    EXPECT_EQ(Keys(), std::vector<u16>{0x1C0D}) << "Enter alone is still the program's";
    host::WindowClose();
}
