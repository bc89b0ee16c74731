/*
 * Waits for a wanted menu screen on QEMU's VGA and compares a settled picture with the host's
 * pixel by pixel, leaving out the clock and tolerating the small rounding gap between the two.
 */
#include "menu_pictures.h"

#include <algorithm>
#include <cstdlib>

namespace freedos {

namespace {

// QEMU widens the DAC's 6 bits by repeating the lowest bit, the host by
// repeating the top two: a channel may differ by up to 3.
int ChannelDistance(unsigned a, unsigned b) {
    // The worst channel counts, not the sum: a 6-bit 1 widens to 7 in QEMU and to 4 on the host, a
    // distance of 3.
    int most = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return most;
}

}  // namespace

bool MenuShows(Machine& machine, bool (*shown)(const Picture&), int timeoutMs, Picture* shot) {
    // The mode is queried only once the picture matches.
    return machine.ScreenshotWhen([&](const Picture& p) { return shown(p) && machine.VideoMode() == 0x12; }, timeoutMs,
                                  shot);
}

void ExpectSamePicture(const Picture& qemu, const Picture& host, const std::string& what,
                       const std::function<bool(int, int)>& ignore) {
    // Equal sizes come first, since the loop's bounds from qemu also index host.
    ASSERT_EQ(qemu.width, host.width) << what;
    ASSERT_EQ(qemu.height, host.height) << what;
    ASSERT_TRUE(MainScreenShown(qemu)) << what << ": a black or cut picture proves nothing";
    int differing = 0;
    std::string first;
    // The increment stands last in the condition, so it counts only real differences, and first
    // keeps the earliest in row order.
    for (int y = 0; y < qemu.height; ++y)
        for (int x = 0; x < qemu.width; ++x)
            if (!InClock(x, y) && !(ignore && ignore(x, y)) && ChannelDistance(qemu.Pixel(x, y), host.Pixel(x, y)) > 3 &&
                differing++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") qemu " + std::to_string(qemu.Pixel(x, y)) +
                        " host " + std::to_string(host.Pixel(x, y));
    EXPECT_EQ(differing, 0) << what << ", first: " << first;
}

}  // namespace freedos
