// Runs the COM files of the dos build in Debian's dosbox: headless (SDL's
// dummy video driver, no keys but those typed ahead by PUTKEYS.COM) or
// interactive under Xvfb, with xdotool keys and pictures of DOSBox's window.
// Every run gets a fresh directory mounted as C:, a batch file RUN.BAT that
// runs the commands and writes the ERRORLEVEL to RC.TXT, and its own HOME so
// that DOSBox leaves no files elsewhere.
#pragma once
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/host_run.h"
#include "tests/support/picture.h"
#include "window_grab.h"

namespace dosbox {

// Where the COM files are: bin/ of the dos build, and its testbin/.
std::string ProgramCom(const std::string& name);  // "MIRSANT" -> .../bin/MIRSANT.COM
std::string TestCom(const std::string& name);     // "PUTKEYS" -> .../testbin/PUTKEYS.COM
using support::HostProgram;  // "mirsant" -> host build's bin/mirsant

// Empty when everything is there, else what is missing (for GTEST_SKIP).
// mtools is looked for when floppy is set.
std::string Missing(const std::vector<std::string>& files, bool interactive, bool floppy = false);

// A fresh temporary directory, removed at the end.
struct TempDir : support::TempDir {
    TempDir() : support::TempDir("mirsant-dosbox") {}
};

// RUN.BAT: @ECHO OFF, the commands, then the exit code chain into RC.TXT.
void WriteRunBatch(const TempDir& drive, const std::vector<std::string>& commands);
// The exit code RUN.BAT recorded, or -1 when it never got there.
int RecordedExitCode(const TempDir& drive);

// Headless: RUN.BAT on drive C:, DOSBox ends after it. The exit code of the
// last command; -1 when RUN.BAT never recorded one, -2 when DOSBox had to be
// stopped (after timeoutSeconds). log receives DOSBox's own output. A floppy
// image, when given, is drive A:.
int RunHeadless(const TempDir& drive, const std::vector<std::string>& commands, int timeoutSeconds = 60,
                std::string* log = nullptr, const std::string& floppy = "");

// mtools on a 1.44 MB image: a new empty one, a file in or out (false or ""
// when mtools fails). Used by tests/files to compare file services on FAT.
bool MakeFloppy(const std::string& image);
bool FloppyPut(const std::string& image, const std::string& hostFile, const std::string& dosName);
bool FloppyMkdir(const std::string& image, const std::string& dosName);
std::string FloppyGet(const std::string& image, const std::string& dosName);

// An interactive DOSBox on its own Xvfb display.
class Session {
public:
    // floppy: an image to mount as drive A:, as RunHeadless.
    Session(const TempDir& drive, const std::vector<std::string>& commands, const std::string& floppy = "");
    ~Session();
    bool Started() const { return window_ != 0; }
    // xdotool key names: "4", "Return", "j", "Escape".
    void Key(const std::string& name);
    // Key, then screenshots until the picture has changed and then held still
    // for stillMs (false after timeoutMs). Every key of the menu changes the
    // screen, so the next key never arrives before the program is ready for
    // it.
    bool KeyAndWait(const std::string& name, int timeoutMs = 30000);
    static constexpr int stillMs = 1000;
    void Pause(int ms);
    // What DOSBox's window shows, as a PNG of its own; "" once DOSBox has
    // ended or when its window did not show for screenshotMs.
    std::string Screenshot();
    static constexpr int screenshotMs = 20000;
    // Screenshots until one satisfies ready (up to about timeoutMs); "" if none.
    template <class Ready>
    std::string ScreenshotWhen(Ready ready, int timeoutMs);
    // Waits for DOSBox to end (RUN.BAT exits it); the recorded exit code or -1.
    int Finish(int timeoutSeconds = 60);
    // DOSBox's own output so far ("Reboot requested" when a program jumped
    // into the BIOS).
    std::string Log() const { return home_.Read("log"); }
    // DOSBox killed by its process id at once, as a power cut stops a PC.
    void Kill();

private:
    const TempDir& drive_;
    TempDir home_;
    pid_t xvfb_ = 0, dosbox_ = 0;
    std::string display_;
    unsigned long window_ = 0;
    std::unique_ptr<WindowGrab> grab_;
    int shots_ = 0;
};

using Picture = support::Picture;

template <class Ready>
std::string Session::ScreenshotWhen(Ready ready, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 300) {
        std::string shot = Screenshot();
        Picture p;
        if (!shot.empty() && p.Load(shot) && ready(p)) return shot;
        Pause(300);
    }
    return "";
}

}  // namespace dosbox

namespace dosbox {

// Text between the code page of DOS and the host's.
std::string Cp437ToUtf8(const std::string& bytes);
std::string Utf8ToCp437(const std::string& text);

// A text dump as lines (UTF-8, no line ends): from SCRDUMP.COM's CP437 file,
// or from a host program run headless with --text-dump.
std::vector<std::string> DosScreen(const TempDir& drive, const std::string& file = "SCREEN.TXT");
// Runs a host program headless with the script on drive C: = drive (a fresh
// empty one when null); its text dump.
std::vector<std::string> HostScreen(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& script, int* status = nullptr, const TempDir* drive = nullptr);
// Runs a host program headless with options and a script on drive C: = dir;
// its exit status.
int RunHost(const std::string& program, const std::vector<std::string>& options, const std::string& script,
            const TempDir& dir);

}  // namespace dosbox
