/*
 * Builds the simulated machine and gives the tests their tools for looking at its picture. Start
 * has to come first in a test: it writes the script, boots the host, resets the shared menu state,
 * fills the reserved image blocks and texts, and then brings up graphics and mouse. After that
 * Paint and WriteImage put known pixels or images in place, while Snapshot, Differences and AreaIs
 * read the result back through PixGetPixel. An exit guard stays armed from Start until TearDown or
 * AllowExit.
 */
#include "tests/screen/screen_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "menu/base/state.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/graphics.h"
#include "platform/dos_memory.h"
#include "platform/host/machine.h"
#include "platform/mouse_driver.h"
#include "platform/pixel_plane.h"
#include "tests/support/files.h"

// The machine ends the process through exit(); a test whose code under test
// ends it unasked must fail, not pass by leaving early with status 0.
static bool exitGuardArmed = false;

static void ExitGuard() {
    if (!exitGuardArmed) return;
    std::fprintf(stderr, "screen_test: the process ended inside a test\n");
    // std::_Exit ends the process at once with status 3; calling exit() again from inside an exit
    // handler would be undefined.
    std::_Exit(3);
}

void ScreenTest::AllowExit() { exitGuardArmed = false; }

// The assertions in here return from Start alone, so after a failed one the test body still runs,
// with the setup incomplete.
void ScreenTest::Start(std::vector<std::string> options,
                       const std::vector<std::string>& script) {
    bool noMouse = false;
    for (const std::string& o : options) noMouse = noMouse || o == "--no-mouse";
    if (!script.empty()) {
        scratch = std::make_unique<support::TempDir>("screen_test");
        scriptPath = *scratch / "script";
        std::string lines;
        for (const std::string& line : script) lines += line + "\n";
        support::WriteFile(scriptPath, lines);
        options.push_back("--script");
        options.push_back(scriptPath);
    }
    // Registered once per process, since atexit would otherwise stack one handler per test; the
    // armed flag is what changes from test to test.
    static bool guardRegistered = false;
    if (!guardRegistered) std::atexit(ExitGuard);
    guardRegistered = true;
    exitGuardArmed = true;
    options.push_back("--headless");
    std::string error;
    ASSERT_TRUE(host::StartForTest(options, error)) << error;

    selectedSlot = 1;
    mouseX = 10;
    mouseY = 10;
    mouseButtons = 0;
    // 89 is no minute of any hour, so it can't equal the minute of a real clock reading.
    lastClockMinute = 89;
    mousePresent = 0;
    pointerVisible = 0;
    ASSERT_TRUE(MemReserve(HeaderImage1Size, headerImage1));
    ASSERT_TRUE(MemReserve(HeaderImage2Size, headerImage2));
    ASSERT_TRUE(MemReserve(DialogSaveAreaSize, dialogSaveArea));
    for (int k = 1; k <= IconCount; ++k) ASSERT_TRUE(MemReserve(IconImageSize, iconImage[k]));
    for (int k = 1; k <= IconCount; ++k) WriteImage(iconImage[k], 24, 20, LetterF);
    WriteImage(headerImage1, 100, 40, [](int x, int y) { return u8((x / 10 + y / 10) % 16); });
    WriteImage(headerImage2, 60, 50, [](int x, int y) { return u8(x < 30 ? 9 : (y < 10 ? 12 : 3)); });
    FillTexts();

    InitGraphics();
    if (!noMouse) {
        DetectMouse();
        ASSERT_EQ(mousePresent, 1);
        PointerLimitsFullScreen();
    }
}

void ScreenTest::TearDown() {
    exitGuardArmed = false;
    scratch.reset();
}

// Both corners are included: (0,0)-(639,479) yields 640 * 480 = 307200 entries.
std::vector<u8> Snapshot(int x1, int y1, int x2, int y2) {
    std::vector<u8> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(PixGetPixel(u16(x), u16(y)));
    return out;
}

// Snapshots of unequal size give -1, which fails a check for 0 as well as one for more than 0.
int Differences(const std::vector<u8>& a, const std::vector<u8>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

::testing::AssertionResult AreaIs(int x, int y, int w, int h,
                                  const std::function<u8(int, int)>& want) {
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            // Held as int because a u8 would be streamed into the message as a character.
            int got = PixGetPixel(u16(x + dx), u16(y + dy)), expected = want(dx, dy);
            if (got != expected)
                return ::testing::AssertionFailure() << "pixel (" << x + dx << "," << y + dy << ") is "
                                                     << got << ", not " << expected;
        }
    return ::testing::AssertionSuccess();
}

void Paint(int x1, int y1, int x2, int y2, u8 colour) {
    for (int y = y1; y <= y2; ++y) PixFillRect(u16(x1), u16(y), u16(x2), u16(y), colour);
}

// Layout: width - 1 and height - 1, low byte first, then for each row four bit planes from plane 3
// down to 0. A 100 x 40 image starts with 99, 0, 39, 0 and takes 4 + 40 * 4 * 13 = 2084 bytes,
// which the block must hold.
void WriteImage(FarPtr block, int w, int h, const std::function<u8(int, int)>& colour) {
    int rowBytes = (w + 7) / 8;
    MemSetByte(block, 0, u8((w - 1) & 255));
    MemSetByte(block, 1, u8((w - 1) >> 8));
    MemSetByte(block, 2, u8((h - 1) & 255));
    MemSetByte(block, 3, u8((h - 1) >> 8));
    u16 at = 4;
    for (int y = 0; y < h; ++y)
        for (int plane = 3; plane >= 0; --plane)
            for (int b = 0; b < rowBytes; ++b) {
                u8 byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    int x = b * 8 + bit;
                    // The leftmost pixel is the top bit. Columns past the width stay 0 and never
                    // reach colour(): at width 100, the last 4 bits of each 13-byte plane row.
                    if (x < w && (colour(x, y) >> plane) & 1) byte |= u8(0x80 >> bit);
                }
                MemSetByte(block, at++, byte);
            }
}

u8 LetterF(int x, int y) {
    bool stem = x >= 3 && x <= 6 && y >= 2 && y <= 17;
    bool top = y >= 2 && y <= 5 && x >= 3 && x <= 20;
    bool middle = y >= 9 && y <= 11 && x >= 3 && x <= 14;
    return (stem || top || middle) ? 2 : 5;
}

void FillTexts() {
    static const char* const captions[6] = {"", " Kopieren", " Warmstart", " Kaltstart",
                                            "  Editor", "Programmende"};
    static const char* const hints[6] = {"", " [Enter]", "    [W]", "    [K]", "    [E]",
                                         "   [ESC]"};
    for (int n = 1; n <= SlotCount; ++n) {
        TextSet(configName[n], "Name ");
        TextAppendUnsigned(configName[n], u32(n));
    }
    for (int k = 1; k <= CommandCount; ++k) {
        TextSet(buttonText[k].caption, captions[k]);
        TextSet(buttonText[k].keyHint, hints[k]);
    }
}

// Reads into locals, so the menu's own mouseX, mouseY and mouseButtons keep their values.
void DriverPosition(int& x, int& y) {
    i16 dx = 0, dy = 0;
    u16 buttons = 0;
    MouRead(dx, dy, buttons);
    x = dx;
    y = dy;
}
