// Runs the COM files of the dos build on a real DOS kernel and a real PC
// BIOS: a copy of the FreeDOS boot floppy (../shared/freedos/FDBOOT.IMG
// beside the clone) with our files added by mtools, booted in Debian's
// qemu-system-i386 without a display. The test talks to QEMU's monitor (QMP)
// on a unix socket: keys with sendkey, pictures with screendump, the text
// screen and the BIOS data area read from guest memory, and every restart of
// the machine seen as a RESET event. QEMU is stopped by its process id and
// the floppy read back with mtools.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

#include "dosbox_harness.h"

namespace freedos {

using dosbox::Picture;
using dosbox::TempDir;

// The boot floppy the tests start from.
std::string BootImage();

// Empty when QEMU, mtools, the boot floppy and the files are there, else what
// is missing (for GTEST_SKIP).
std::string Missing(const std::vector<std::string>& files);

// A copy of the boot floppy in a directory of its own.
class Floppy {
    TempDir dir_;

public:
    Floppy();
    std::string image;
    // A host file in; false when mtools fails.
    bool Put(const std::string& hostFile, const std::string& dosName) const;
    // Every file of a host directory (not its subdirectories) into the root.
    bool PutDirectory(const std::string& hostDir) const;
    // A file's bytes; "" when missing.
    std::string Get(const std::string& dosName) const;
    // A file's bytes as UTF-8 with \n line ends.
    std::string GetText(const std::string& dosName) const;
};

// One QEMU machine booting the floppy, from the constructor on.
class Machine {
public:
    explicit Machine(const Floppy& floppy);
    ~Machine();
    bool Started() const { return qmp_ >= 0; }

    // sendkey names: "4", "ret", "j", "esc".
    void Key(const std::string& name);
    // Key, then pictures until the screen has changed and then held still
    // outside ignore(x, y) for stillMs (false after about timeoutMs): every key
    // of the menu changes the screen, so the next key never arrives before it
    // is ready. Still for a whole second, since a dialog pauses between
    // drawing its pressed button and itself while it saves the background,
    // and clears the keyboard when it opens.
    template <class Ignore>
    bool KeyAndWait(const std::string& name, Ignore ignore, int timeoutMs = 30000);
    static const int stillMs = 1000;

    // The picture QEMU's VGA shows (640x480 in the menu, 720x400 in text mode).
    Picture Screenshot();
    // Pictures until one satisfies ready (up to about timeoutMs); false if none.
    template <class Ready>
    bool ScreenshotWhen(Ready ready, int timeoutMs, Picture* shot = nullptr);

    // The BIOS's video mode (0040:0049).
    int VideoMode();
    // The 80x25 text screen in the host's text dump layout (25 lines of text
    // as UTF-8, an empty line, 25 lines of attributes); empty when the
    // machine is not in a colour text mode.
    std::vector<std::string> TextScreen();
    // Text screens until one holds text (up to about timeoutMs).
    bool TextShown(const std::string& text, int timeoutMs);

    // Restarts of the machine since it was started.
    int Resets();
    // Waits until there have been count restarts (up to about timeoutMs).
    bool RestartSeen(int count, int timeoutMs);
    // Stops QEMU (its block layer writes everything back); true when it ended.
    bool Stop();

private:
    std::string Command(const std::string& json);
    // Guest memory, written to a file by QEMU; "" when it fails.
    std::string Memory(unsigned address, unsigned size);
    void Pause(int ms);
    static bool Same(const Picture& a, const Picture& b, bool (*ignore)(int, int, void*), void* context);

    TempDir dir_;
    pid_t qemu_ = 0;
    int qmp_ = -1;
    int resets_ = 0;
    std::string pending_;
};

template <class Ignore>
bool Machine::KeyAndWait(const std::string& name, Ignore ignore, int timeoutMs) {
    auto skip = [](int x, int y, void* f) { return (*static_cast<Ignore*>(f))(x, y); };
    Picture before = Screenshot(), last;
    Key(name);
    bool changed = false;
    int still = 0;
    for (int waited = 0; waited < timeoutMs; waited += 200) {
        Pause(200);
        Picture now = Screenshot();
        if (now.width == 0) continue;
        still = changed && Same(now, last, skip, &ignore) ? still + 200 : 0;
        if (still >= stillMs) return true;
        changed = changed || !Same(now, before, skip, &ignore);
        last = now;
    }
    return false;
}

template <class Ready>
bool Machine::ScreenshotWhen(Ready ready, int timeoutMs, Picture* shot) {
    for (int waited = 0; waited < timeoutMs; waited += 300) {
        Picture p = Screenshot();
        if (p.width && ready(p)) {
            if (shot) *shot = p;
            return true;
        }
        Pause(300);
    }
    return false;
}

}  // namespace freedos
