// menufail N: MENU.BAT runs it when the menu has ended with a failure code N
// (4 or more). Back in text mode it says in words what failed, that the
// start files are as they were, and waits for a key. The menu's own message
// stays above it when the menu failed in text mode; a graphics screen is
// replaced. It always ends with code 0: MENU.BAT finds N by trying every
// code from 255 down, and the 0 stops that search after the one that held.
#include "console/console.h"
#include "platform/dos_process.h"
#include "platform/keyboard_bios.h"
#include "platform/program.h"
#include "tools/countdown/count_parameter.h"
#include "tools/menufail/failure_text.h"

const char programUsage[] =
    "menufail N    say in German why the menu ended with failure code N, wait for a key\n";

void ProgramMain() {
    ConStart();
    Text line, word;
    PrcCommandLine(line);
    FirstParameter(line, word);
    const u16 code = CountFromParameter(word);

    ConLineEnd();
    SetTextColours(15, 4);
    ConWrite(" Das Startmenü ist mit einem Fehler beendet worden: ");
    SetTextColours(7, 0);
    ConLineEnd();
    Text words;
    TextSet(words, " ");
    AppendFailureWords(words, code);
    ConWriteText(words);
    ConLineEnd();
    // The menu writes both start files in full beside the old ones before it
    // puts them in place, so a failure never leaves them changed.
    ConWrite(" AUTOEXEC.BAT und CONFIG.SYS sind dabei nicht verändert worden.");
    ConLineEnd();
    ConLineEnd();
    SetTextColours(15, 1);
    ConWrite(" Weiter mit einer beliebigen Taste ");
    SetTextColours(7, 0);
    ConLineEnd();
    // Straight from the BIOS, past the console's break handling: Ctrl+Break
    // here is one more key, since a 255 would send MENU.BAT's search on.
    KbdRead();
    PrcExit(0);
}
