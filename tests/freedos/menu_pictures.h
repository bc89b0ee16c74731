// The menu's pictures on QEMU's VGA: when a screen is up, and how one is
// compared with the host build's.
#pragma once
#include <functional>

#include "qemu_harness.h"

namespace freedos {

// The clock field with its centred texts, which start left of the field.
inline bool InClock(int x, int y) { return x >= 324 && x <= 510 && y >= 26 && y <= 68; }

// The main screen is up once its palette is loaded (it is drawn while black).
inline bool MainScreenShown(const Picture& p) { return p.width == 640 && p.height == 480 && p.Pixel(5, 5) != 0; }

// The copy's report: its "OK" button is drawn only once both pairs are
// copied, its black top edge over its white highlight where the dialog face was.
inline bool CopyReportDone(const Picture& p) {
    return MainScreenShown(p) && p.Pixel(320, 273) == 0x000000 && p.Pixel(320, 274) == 0xFFFFFF;
}

// Places on the menu's screen, edges included.
struct Rect {
    int x1, y1, x2, y2;
};
inline Rect ListEntry(int slot) { return {10, 36 * slot + 74, 430, 36 * slot + 106}; }
// 1 "Kopieren", 2 "Warmstart", 3 "Kaltstart", 4 "Editor", 5 "Programmende".
inline Rect CommandButton(int k) { return {456, 72 * k + 38, 628, 72 * k + 106}; }
// A click here opens the information dialog.
const Rect headerPicture = {250, 22, 328, 74};
// Where the menu puts the pointer: at its start, on "Ja" when a question
// opens, on "OK" when a report opens; and the range a dialog holds it in.
struct Point {
    int x, y;
};
const Point pointerStart = {430, 90}, onYes = {280, 266}, onOk = {340, 288};
const Rect dialogRange = {166, 142, 474, 304};

// Pictures until the menu's picture satisfies shown (up to about timeoutMs).
// The BIOS must have set the menu's mode 12h too: just after a restart the
// VGA still shows what its memory holds before the BIOS sets a mode.
bool MenuShows(Machine& machine, bool (*shown)(const Picture&), int timeoutMs, Picture* shot = nullptr);

// Every pixel outside the clock field (and outside ignore, when given)
// alike within the DAC's rounding; names the first that is not.
void ExpectSamePicture(const Picture& qemu, const Picture& host, const std::string& what,
                       const std::function<bool(int, int)>& ignore = nullptr);

}  // namespace freedos
