// Weak stand-ins for machine functions whose device is not written yet, so
// every part of the simulated PC links while the others grow. A real
// definition anywhere in host_machine replaces each one. Calling one ends the
// run with a message naming it. Remove entries as their devices arrive.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/bios_reset.h"
#include "platform/delay.h"
#include "platform/dos_clock.h"
#include "platform/dos_file.h"
#include "platform/dos_memory.h"
#include "platform/dos_process.h"
#include "platform/fp_math.h"
#include "platform/frame_buffer.h"
#include "platform/keyboard_bios.h"
#include "platform/mouse_driver.h"
#include "platform/pixel_plane.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"
#include "platform/user_break.h"
#include "platform/vga_ports.h"
#include "platform/video_bios.h"
#include "platform/host/machine.h"

// Marks a definition as weak, so a normal definition of the same function elsewhere in the link
// takes its place without a duplicate symbol error. The signature has to match the header exactly:
// with other parameter types it would be a separate overload that nothing replaces.
#define W __attribute__((weak))
[[noreturn]] static void Missing(const char* name) {
    std::fprintf(stderr, "machine: %s is not implemented yet\n", name);
    std::exit(125);
}
#define MISSING Missing(__func__)

W void ClkGetTime(DosTime&) { MISSING; }
W void ClkGetDate(DosDate&) { MISSING; }
W void PrcCommandLine(Text&) { MISSING; }
W void PrcProgramPath(Text&) { MISSING; }
W void PrcExit(u8) { MISSING; }
W u16 FilFindFirst(const Text&, u16) { MISSING; }
W u16 FilSetAttributes(const Text&, u16) { MISSING; }
W u16 FilDelete(const Text&) { MISSING; }
W u16 FilOpen(const Text&, u8, u16&) { MISSING; }
W u16 FilCreate(const Text&, u16, u16&) { MISSING; }
W u16 FilRead(u16, void*, u16, u16&) { MISSING; }
W u16 FilReadFar(u16, FarPtr, u16, u16&) { MISSING; }
W u16 FilWrite(u16, const void*, u16, u16&) { MISSING; }
W u16 FilClose(u16) { MISSING; }
W u16 FilRename(const Text&, const Text&) { MISSING; }
W u32 MemLargestFree() { MISSING; }
W bool MemReserve(u16, FarPtr&) { MISSING; }
W u8 MemGetByte(FarPtr, u16) { MISSING; }
W void MemSetByte(FarPtr, u16, u8) { MISSING; }
W void VidSetMode(u8) { MISSING; }
W u8 VidGetMode() { MISSING; }
W void VidSetCursorShape(u8, u8) { MISSING; }
W void VidSetCursorPos(u8, u8) { MISSING; }
W void VidGetCursorPos(u8&, u8&) { MISSING; }
W void VidSetPaletteRegisters(const u8*) { MISSING; }
W void VidSetDacBlock(u16, u16, const u8*) { MISSING; }
W FarPtr VidGetFontAddress(u8) { MISSING; }
W bool VidGetDisplayCombination(u8&) { MISSING; }
W bool VidEgaPresent() { MISSING; }
W void VidTeletype(u8, u8) { MISSING; }
W u16 TxsGetCell(u16) { MISSING; }
W void TxsSetCell(u16, u16) { MISSING; }
W bool KbdTest() { MISSING; }
W u16 KbdRead() { MISSING; }
W u16 MouReset() { MISSING; }
W void MouShow() { MISSING; }
W void MouHide() { MISSING; }
W void MouRead(i16&, i16&, u16&) { MISSING; }
W void MouSetPosition(i16, i16) { MISSING; }
W void MouSetRangeX(i16, i16) { MISSING; }
W void MouSetRangeY(i16, i16) { MISSING; }
W void MouSetShape(i16, i16, const u16*) { MISSING; }
W void SpkOn(u16) { MISSING; }
W void SpkOff() { MISSING; }
W void RstSetFlag(u16) { MISSING; }
W void RstJump() { MISSING; }
W void DlyMilliseconds(u16) { MISSING; }
W bool BrkPending() { MISSING; }
W void BrkClear() { MISSING; }
W u8 VgaReadStatus1() { MISSING; }
W void VgaDisableInterrupts() { MISSING; }
W void VgaEnableInterrupts() { MISSING; }
W void FbSetByte(u16, u8) { MISSING; }
W void FbMoveWords(u16, u16, u16) { MISSING; }
W double FpSin(double) { MISSING; }
W double FpCos(double) { MISSING; }
W void PixSetPixel(u16, u16, u8) { MISSING; }
W u8 PixGetPixel(u16, u16) { MISSING; }
W void PixFillSpan(u16, u16, u16, u8) { MISSING; }

namespace host {
W void KeyboardPush(uint16_t) { MISSING; }
W void KeyboardBreak() { MISSING; }
W void MouseInstalled(bool) { MISSING; }
W void MouseMoveTo(int, int) { MISSING; }
W void MouseMoveBy(int, int) { MISSING; }
W void MouseButton(int, bool) { MISSING; }
W void TextScreenStart(int, int, uint8_t) { MISSING; }
W bool TextWriteDump(const std::string&) { MISSING; }
// Does nothing rather than stop, since SetUp calls it on every start, whatever the options.
W void VgaSetAdapter(const std::string&) {}
W bool VgaWriteScreenshot(const std::string&) { MISSING; }
// Reports success because SetUp mounts at least drive C: on every run, and false would end the run
// before the program starts.
W bool FilesMount(char, const std::string&, std::string&) { return true; }
W bool FilesSetAttrib(const std::string&, const std::string&, std::string&) { MISSING; }
W void MemorySetHeap(uint32_t) { MISSING; }
W void ProcessSetCommandLine(const std::string&) { MISSING; }
W void ProcessSetProgramPath(const std::string&) { MISSING; }
// Mode 3 counts as text in the core's TextMode, so ServeFrontEnds takes the terminal branch and
// leaves the window alone.
W int VgaCurrentMode() { return 3; }
W void TerminalServe() {}
// EndRun calls this and WindowClose on its way out. Stopping in either would replace the run's own
// exit status with 125.
W void TerminalRestore() {}
// Fails in the way machine.h describes for a missing display, so the caller gets a reason and the
// run can go on.
W bool WindowOpen(int, int, std::string& reason) { reason = "no window front end yet"; return false; }
W void WindowServe() {}
W void WindowClose() {}
}  // namespace host
