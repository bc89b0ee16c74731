// The window front end's input, fed with SDL events on SDL's dummy video
// driver: keys become BIOS codes, motion becomes driver steps, buttons the
// driver's button bits. And with no display at all, no window opens.
#include <SDL.h>

#include <cstdlib>

#include "graph_fixture.h"
#include "platform/keyboard_bios.h"
#include "platform/mouse_driver.h"
#include "platform/user_break.h"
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

TEST(Window, AClickWithinOneServeIsSeenPressedOnce) {
    StartMachine();
    ASSERT_NE(MouReset(), 0);
    OpenDummyWindow(640, 480);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    host::WindowServe();
    i16 x = 0, y = 0;
    u16 buttons = 0;
    MouRead(x, y, buttons);
    EXPECT_EQ(buttons, 1) << "released before the program could read it";
    host::WindowServe();
    MouRead(x, y, buttons);
    EXPECT_EQ(buttons, 0);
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
