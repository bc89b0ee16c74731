// menufail N: MENU.BAT runs it when the menu has ended with a failure code N
// (4 or more). Back in text mode it says in words what failed, what became
// of the start files, and waits for a key. The menu's own message stays
// above it when the menu failed in text mode; a graphics screen is replaced.
// It ends with code 0; MENU.BAT stops after it whatever its code.
#include "console/console.h"
#include "platform/dos_process.h"
#include "platform/keyboard_bios.h"
#include "platform/program.h"
#include "tools/countdown/count_parameter.h"
#include "tools/menufail/failure_text.h"

const char programUsage[] =
    "menufail N    say in German why the menu ended with failure code N, wait for a key\n";

// The menu's code for a switch it refused because the start-up recovery
// could not settle the target.
enum { RefusedSwitch = 96 };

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
    if (code == RefusedSwitch) {
        // The recovery left the pair under its switch names; only a start
        // of the menu that DOS lets finish puts it back.
        ConWrite(" AUTOEXEC.BAT und CONFIG.SYS stehen vielleicht noch als MIRSANT1.OLD und");
        ConLineEnd();
        ConWrite(" MIRSANT2.OLD im Ziel. Den Rechner so nicht neu starten: erst die Ursache");
        ConLineEnd();
        ConWrite(" beheben (etwa einen Schreibschutz), dann das Menü wieder aufrufen.");
    } else {
        // The menu writes both start files in full beside the old ones before
        // it puts them in place, so a failure never leaves them changed; a
        // fatal error comes before any switch.
        ConWrite(" AUTOEXEC.BAT und CONFIG.SYS sind dabei nicht verändert worden.");
    }
    ConLineEnd();
    ConLineEnd();
    SetTextColours(15, 1);
    ConWrite(" Weiter mit einer beliebigen Taste ");
    SetTextColours(7, 0);
    ConLineEnd();
    // Straight from the BIOS, past the console's break handling: Ctrl+Break
    // here is one more key.
    KbdRead();
    PrcExit(0);
}
