// The menu's screens as the DOSBox tests recognise them in a screenshot, and
// the information dialog's insect seen crawling.
#pragma once
#include "dosbox_harness.h"

namespace dosbox {

// The clock field with its centred texts, which start left of the field.
inline bool InClock(int x, int y) { return x >= 324 && x <= 510 && y >= 26 && y <= 68; }

// The main screen is up once its palette is loaded (it is drawn while black).
inline bool MainScreenShown(const Picture& p) { return p.width == 640 && p.height == 480 && p.Pixel(5, 5) != 0; }

// A dialog's "OK" button has its dotted focus frame: the last thing drawn
// before the dialog's loop shows the pointer.
inline bool OkDialogShown(const Picture& p) {
    return MainScreenShown(p) && p.Pixel(320, 273) == 0x000000 && p.Pixel(320, 274) == 0xFFFFFF &&
           p.Pixel(282, 270) == 0x555555 && p.Pixel(282, 300) == 0x555555;
}

// After "I": the whole information dialog (a), then a later picture in which
// the insect has moved inside the dialog's box, 160..480 by 136..310 (b). False when either never came
// within about timeoutMs.
inline bool InsectCrawls(Session& session, Picture& a, Picture& b, int timeoutMs = 30000) {
    const std::string open = session.ScreenshotWhen(OkDialogShown, timeoutMs);
    if (open.empty() || !a.Load(open)) return false;
    auto moved = [&](const Picture& p) {
        if (p.width != a.width || p.height != a.height) return false;
        for (int y = 136; y <= 310; ++y)
            for (int x = 160; x <= 480; ++x)
                if (p.Pixel(x, y) != a.Pixel(x, y)) return true;
        return false;
    };
    const std::string later = session.ScreenshotWhen(moved, timeoutMs);
    return !later.empty() && b.Load(later);
}

}  // namespace dosbox
