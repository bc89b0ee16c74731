// The menu's word to MENUFAIL: how it ended and what it had done to the
// target's start files. MENU.BAT runs MENUFAIL right after a failed menu,
// on the same PC, so the word goes through memory (the BIOS's
// inter-application area), never the disk: it must survive the failures it
// tells of, a write-protected or full disk among them. The exit code stays
// what batch files know; this only adds what a code cannot carry.
#pragma once
#include "platform/types.h"

// What stands as the target's AUTOEXEC.BAT and CONFIG.SYS after this run.
enum StartFiles : u8 {
    FilesUnchanged,  // as they were when the menu started
    FilesSwitched,   // slot's pair: this run switched to it
    FilesFinished,   // an earlier switch, cut short, finished: the pair chosen then
    FilesPutBack,    // an earlier switch, cut short, taken back: the pair from before it
    FilesUnsettled,  // DOS refused the settling: they may stand as MIRSANT1/2.OLD or .TMP
};

struct MenuOutcome {
    bool ended;   // the menu ended through its own exit (no: a break stopped it)
    u8 code;      // its exit code, when ended
    u8 files;     // StartFiles
    u8 slot;      // FilesSwitched: the slot now in place, 1..10
};

// The menu: at its start, at every change of the start files and at its
// end, so that the area always tells the latest.
void PutMenuOutcome(const MenuOutcome& outcome);
// MENUFAIL: the word the menu left, false when the area holds none (no menu
// ran since the PC started, another program used the area, or MENUFAIL has
// taken it already). The area is cleared either way, so that a word is read
// once and a later MENUFAIL never takes an old one for its own.
bool TakeMenuOutcome(MenuOutcome& outcome);
