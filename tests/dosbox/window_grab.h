// A window's pixels as its X server holds them: the DOSBox sessions' view of
// the emulated screen (Session::Screenshot says why not DOSBox's own
// screenshots).
#pragma once
#include <string>

#include "tests/support/picture.h"

struct _XDisplay;

namespace dosbox {

class WindowGrab {
public:
    // Connects to the display (":5"); Connected() is false when it cannot.
    explicit WindowGrab(const std::string& display);
    ~WindowGrab();
    WindowGrab(const WindowGrab&) = delete;
    WindowGrab& operator=(const WindowGrab&) = delete;
    bool Connected() const { return x_ != nullptr; }
    // The window's pixels; false when it is not on the screen (gone, or
    // between two video modes).
    bool Take(unsigned long window, support::Picture& picture);

private:
    _XDisplay* x_ = nullptr;
};

}  // namespace dosbox
