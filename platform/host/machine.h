// The simulated PC's internal interface between its parts: the machine core
// (options, virtual clock, script, log, ending the run), the devices
// (keyboard, mouse, text screen, VGA, DOS files, memory) and the front ends.
// Host code only: program code sees none of this, only the platform headers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace host {

// ---- starting (machine.cpp) -------------------------------------------------

// main() of every host program (platform/host/entry/): parses and removes the
// machine options, sets up the devices, runs ProgramMain, ends the run.
int RunProgram(int argc, char** argv);

// For unit tests that link program code with the machine but no program:
// sets the machine up from options as RunProgram would (headless always),
// without starting anything. False with the reason for bad options. EndRun
// still ends the process, so tests of stopping code use death tests.
bool StartForTest(const std::vector<std::string>& options, std::string& error);

// ---- machine core (machine.cpp) -------------------------------------------

// Whether this run is headless (virtual clock, scripted input only).
bool Headless();

// Virtual time since the program started, in microseconds. Headless runs
// advance it only by the cost of machine calls; interactive runs keep it at
// real time, sleeping so that polling programs do not spin a core.
uint64_t NowMicros();

// Cost of machine calls, in virtual microseconds. A poll loop pass of the menu
// (time of day, mouse, key test) costs about 66 us, so the information
// dialog's insect (one step every 151 passes) crawls at roughly 100 px/s.
enum : uint32_t {
    CostTimeOfDay = 40,
    CostKeyTest = 13,
    CostMouse = 13,
    CostPortRead = 2,
    CostOther = 5,
};

// Charged by every device call: advances virtual time, runs the script
// commands that are due, ends the run at --max-time, keeps interactive runs
// paced and the front ends served.
void Charge(uint32_t micros);

// Busy waits of the program (millisecond wait): advances time by micros,
// serving the script and front ends on the way.
void Advance(uint64_t micros);

// Writes one line to the --log file: the virtual time in ms, a blank, text.
void LogEvent(const std::string& text);

// The statuses of a run that the simulated PC ends itself, beside the DOS
// exit codes of the programs (common/exit_codes.h).
enum : int {
    StatusMaxTime = 124,       // --max-time reached
    StatusMachineFault = 125,  // bad machine options, no program, memory not reserved, no FPU
    StatusPowerOff = 253,      // --power-off struck
    StatusRestart = 254,       // the BIOS reset
};

// Ends the process with the status: writes --text-dump and --screenshot,
// restores the terminal, closes the log. The DOS exit logs "exit CODE" first.
[[noreturn]] void EndRun(int status);

// In-process harnesses (the fuzz targets): when a hook is set, EndRun calls
// it first; the hook must not return (it jumps back into the harness), so
// a program's stop ends one input rather than the process.
typedef void (*EndHook)(int status);
void SetEndHook(EndHook hook);

// The time of day and date of the virtual clock (start from --clock).
struct ClockReading {
    int year, month, day, weekday, hour, minute, second, hundredths;
};
ClockReading ReadClock();

// ---- devices, called by the core's option parser and script ---------------

// Keyboard (keyboard.cpp): the BIOS buffer of 15 keys; more are dropped.
void KeyboardPush(uint16_t biosCode);
// A user break (Ctrl+Break): noted for the console, and 0000h in the buffer.
void KeyboardBreak();

// The pointer as the front ends and screenshots draw it over the picture
// (never into picture memory).
struct PointerShape {
    bool shown;           // show counter at 0 and a driver present
    int x, y;             // position
    int hotX, hotY;       // hot spot
    uint16_t screenMask[16], cursorMask[16];  // bit 15 = leftmost pixel
};
PointerShape MousePointer();

// Speaker (speaker.cpp): off when the program ends, if it still sounds.
void SpeakerSilenceAtExit();

// Floating-point unit (fp_math.cpp): --no-fpu takes it away.
void FpuInstalled(bool present);

// Mouse (mouse.cpp).
void MouseInstalled(bool present);
void MouseMoveTo(int x, int y);           // absolute, clamped to the range
void MouseMoveBy(int dx, int dy);         // relative (window front end)
void MouseButton(int bit, bool down);     // bit 0 left, 1 right, 2 middle
// The range the program set (functions 7 and 8), for the window front end.
void MouseRange(int& minX, int& maxX, int& minY, int& maxY);
// How often the program has read the buttons (function 3), for the window
// front end: a press is released only after a read has seen it.
unsigned long MouseButtonReads();

// Text screen (text_screen.cpp).
void TextScreenStart(int cursorRow, int cursorColumn, uint8_t attribute);  // from 1,1
bool TextWriteDump(const std::string& path);
// Called by the video BIOS when text mode 3 or 7 is set: blank screen in
// attribute 07, cursor top left.
void TextScreenReset(int mode);
// Teletype output (INT 10h 0Eh) in a text mode: at the cursor, CR/LF/BS
// handled, scrolling at the bottom.
void TextTeletype(uint8_t ch);

// VGA (vga.cpp): "vga", "ega" or "none".
void VgaSetAdapter(const std::string& adapter);
bool VgaWriteScreenshot(const std::string& path);

// DOS files (dos_file.cpp).
bool FilesMount(char drive, const std::string& hostDir, std::string& error);
// The host file a DOS path (CP437) names on the mounts, "" when none is
// there: the program's own file, for the menu's self-check.
std::string FilesHostFile(const std::string& dosPath);
bool FilesSetAttrib(const std::string& dosPath, const std::string& letters, std::string& error);
// Fault injection: --disk-free X=BYTES, --fail OP:PATTERN:ERROR[:AFTER] and
// (once) --fail-once OP:PATTERN:ERROR[:N].
bool FilesSetDiskFree(char drive, uint64_t bytes, std::string& error);
bool FilesAddFault(const std::string& option, bool once, std::string& error);
// --power-off OP:PATTERN[:N] (dos_file_power.cpp).
bool FilesSetPowerOff(const std::string& option, std::string& error);
// The free bytes of a mounted drive (--disk-free, else the host disk's);
// false when the drive is not mounted.
bool FilesFreeBytes(char drive, uint64_t& bytes);
// The drive DOS was started from (dos_drive.cpp), --boot-drive.
void DriveSetBoot(char drive);

// Memory (memory.cpp): the largest free block at start.
void MemorySetHeap(uint32_t bytes);
// Host view of count bytes of a reserved block from p; nullptr when they do
// not all lie inside one reserved block (for FilReadFar and the like).
uint8_t* MemoryAt(FarPtr p, uint32_t count);
// A read-only block outside the heap (the VGA font table of INT 10h 1130h):
// MemGetByte reads it, MemoryAt finds it, writes to it are dropped.
FarPtr MemoryAddRom(const uint8_t* data, uint32_t size);

// Process (process.cpp).
void ProcessSetCommandLine(const std::string& tail);
void ProcessSetProgramPath(const std::string& dosPath);

}  // namespace host

namespace host {

// ---- front ends (interactive runs only) ------------------------------------

// The video mode now in effect (vga.cpp), so that the core serves the right
// front end: text modes through the terminal, graphics through the window.
int VgaCurrentMode();

// Terminal front end (terminal.cpp): mirrors the text screen, turns raw keys,
// xterm mouse reports and Ctrl+C into machine input. Serve is called by the
// core every few milliseconds of an interactive run; Restore however the run ends.
void TerminalServe();
void TerminalRestore();

// Window front end (window.cpp): the SDL2 window of the graphics modes.
// Open returns false (with the reason) when no display is there.
bool WindowOpen(int width, int height, std::string& reason);
void WindowServe();
void WindowClose();
// Whether the window is open (the core serves the terminal otherwise).
bool WindowShown();

}  // namespace host
