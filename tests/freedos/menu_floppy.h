// The menu's set-up for the FreeDOS runs, flat in the root of the floppy as
// on our own floppy image: the COM files, MENU.BAT, the demo's list and
// pictures, and start files that prove which ones each boot used. Every
// AUTOEXEC appends a line to A:\BOOT.LOG, its own name and the variable
// MIRVAR its CONFIG.SYS set, then starts the menu; so the log reads one
// line per boot.
#pragma once
#include <string>
#include <vector>

#include "menu_pictures.h"
#include "qemu_harness.h"

namespace freedos {

// How the start AUTOEXEC.BAT starts MENU.BAT: as its last line without CALL
// (the safe form), or by CALL, which returns into the file the menu replaced.
enum class MenuStart { LastLine, Call };

// The log line of the start files and of slot n.
extern const char startLogLine[];
std::string SlotLogLine(int slot);
// What a batch file reads when it goes on in a replaced AUTOEXEC.BAT.
extern const char trapLogLine[];

// Where the editor keeps a copy of the M_EDIT.BAT that called it.
extern const char editorBatchCopy[];

// The files the set-up is made from (for Missing).
std::vector<std::string> MenuSetUpFiles();

// Writes the set-up into dir; the same tree serves the host as drive A:.
void WriteMenuSetUp(const TempDir& dir, MenuStart start = MenuStart::LastLine);

// The host's options for the menu on that tree, as the floppy runs it.
std::vector<std::string> HostMenuOptions();

// A UTF-8 text with \n line ends as a DOS file (CP437, CR LF).
void WriteDosText(const TempDir& dir, const std::string& name, const std::string& text);

}  // namespace freedos
