// Calls between the files of the machine core that machine.h does not carry:
// start-of-run resets (so that StartForTest can set a fresh machine up more
// than once) and the calendar of the virtual clock.
#pragma once
#include <cstdint>
#include <string>

#include "platform/host/machine.h"

namespace host {

// Empty key buffer, no user break pending (keyboard.cpp).
void KeyboardClear();
// Poll loop passes that released their time slice (idle.cpp).
uint64_t IdleReleases();
// Reset flag word back to 0 (reset.cpp).
void ResetClear();
// The inter-application area from --ica FILE, zeros without one; false with
// the reason when the file is there but not 16 bytes long. Saved back to the
// file at the end of the run (bios_ica.cpp).
bool IcaStart(const std::string& path, std::string& error);
void IcaSave();

// The BIOS cursor of the text screen for the terminal (text_screen.cpp),
// rows and columns from 0; hidden by bit 5 of the shape or off the screen.
void TextCursorState(int& row, int& column, bool& visible);

// Terminal input bytes as the terminal front end takes them (terminal.cpp):
// keys, xterm mouse reports, Ctrl+C. An unfinished sequence waits for more.
void TerminalFeed(const std::string& bytes);

// Calendar (clock.cpp): seconds since 1970-01-01 00:00 of a local date and
// time, and the date (with weekday) of a day counted from 1970-01-01.
int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second);
ClockReading DateOfDay(int64_t day);
bool ValidDate(int year, int month, int day);

}  // namespace host
