// Runs the COM files of the dos build on a real DOS kernel and a real PC
// BIOS: a copy of the FreeDOS boot floppy (../shared/freedos/FDBOOT.IMG
// beside the clone), or a hard disk made from it (hard_disk.h), with our
// files added by mtools, booted in Debian's qemu-system-i386 without a
// display. The test talks to QEMU's monitor (QMP) on a unix socket: keys with
// sendkey, the PS/2 mouse with mouse_move and mouse_button, pictures with
// screendump, the text screen and the BIOS data area read from guest memory,
// and every restart of the machine seen as a RESET event. QEMU is stopped by
// its process id and the disks read back with mtools.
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

// A shell command's exit status (-1 when it did not end normally), and a
// word quoted for the shell.
int Shell(const std::string& command);
std::string Quote(const std::string& word);

// Empty when QEMU, mtools, the boot floppy and the files are there, else what
// is missing (for GTEST_SKIP).
std::string Missing(const std::vector<std::string>& files);

// A FAT file system that mtools reads and writes: a floppy image, or the
// partition of a hard-disk image. Written only while no machine runs; a
// file DOS has flushed may be read while it runs.
class FatImage {
protected:
    TempDir dir_;  // first: the members below are made from it

public:
    std::string image;  // the file QEMU gets
    // A host file in; false when mtools fails.
    bool Put(const std::string& hostFile, const std::string& dosName) const;
    // Text in: UTF-8 with \n line ends becomes CP437 with CR LF.
    bool PutText(const std::string& dosName, const std::string& text) const;
    // Every file of a host directory (not its subdirectories) into the root,
    // or into an existing directory dosDir ("MIRSANT").
    bool PutDirectory(const std::string& hostDir, const std::string& dosDir = "") const;
    bool MakeDir(const std::string& dosName) const;
    // A file's bytes; "" when missing.
    std::string Get(const std::string& dosName) const;
    // A file's bytes as UTF-8 with \n line ends.
    std::string GetText(const std::string& dosName) const;
    // QEMU's options for this drive.
    std::vector<std::string> qemuDrive;

protected:
    explicit FatImage(const std::string& file);
    std::string target_;  // mtools' -i: the file, with @@offset for a partition
};

// A copy of the boot floppy, or of another floppy image, in a directory of its own.
class Floppy : public FatImage {
public:
    Floppy();
    explicit Floppy(const std::string& source);
};

// One QEMU machine, from the constructor on: booting the floppy, or
// booting a hard disk (hard_disk.h) with the floppy in drive A:.
class Machine {
public:
    explicit Machine(const Floppy& floppy);
    Machine(const FatImage& hardDisk, const Floppy& floppy);
    ~Machine();
    bool Started() const { return qmp_ >= 0; }

    // sendkey names: "4", "ret", "j", "esc".
    void Key(const std::string& name);
    // A command line typed key by key: letters, digits, blanks and : \ . -;
    // a \n is Enter.
    void Type(const std::string& text);
    // Key, then pictures until the screen has changed and then held still
    // outside ignore(x, y) for stillMs (false after about timeoutMs): every key
    // of the menu changes the screen, so the next key never arrives before it
    // is ready. Still for a whole second, since a dialog pauses between
    // drawing its pressed button and itself while it saves the background,
    // and clears the keyboard when it opens.
    template <class Ignore>
    bool KeyAndWait(const std::string& name, Ignore ignore, int timeoutMs = 30000);
    // The same for any act: a click, a mouse move.
    template <class Act, class Ignore>
    bool ActAndWait(Act act, Ignore ignore, int timeoutMs = 30000);
    static constexpr int stillMs = 1000;

    // The PS/2 mouse: a move by counts (the driver scales them, and speeds
    // up large ones), and the buttons held from now on (1 left, 2 right).
    void MouseMove(int dx, int dy);
    void MouseButtons(int held);
    // The left button pressed where the pointer is, and released once the
    // screen has changed (or after clickHoldMs).
    void Click();
    static constexpr int clickHoldMs = 20000;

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
    // The text screen as lines, for a failure message.
    std::string ScreenText();

    // Restarts of the machine since it was started.
    int Resets();
    // Waits until there have been count restarts (up to about timeoutMs).
    bool RestartSeen(int count, int timeoutMs);
    // Stops QEMU (its block layer writes everything back); true when it ended.
    bool Stop();
    void Pause(int ms);

private:
    std::string Command(const std::string& json);
    // Guest memory, written to a file by QEMU; "" when it fails.
    std::string Memory(unsigned address, unsigned size);
    static bool Same(const Picture& a, const Picture& b, bool (*ignore)(int, int, void*), void* context);

    TempDir dir_;
    pid_t qemu_ = 0;
    int qmp_ = -1;
    int resets_ = 0;
    std::string pending_;

    void Start(const std::vector<std::string>& drives, const std::string& boot);
    void Monitor(const std::string& command);
};

template <class Ignore>
bool Machine::KeyAndWait(const std::string& name, Ignore ignore, int timeoutMs) {
    return ActAndWait([&] { Key(name); }, ignore, timeoutMs);
}

template <class Act, class Ignore>
bool Machine::ActAndWait(Act act, Ignore ignore, int timeoutMs) {
    auto skip = [](int x, int y, void* f) { return (*static_cast<Ignore*>(f))(x, y); };
    Picture before = Screenshot(), last;
    act();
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
