// warmboot: restarts the machine at once, warm (the BIOS skips its memory
// test), or cold with /K as its first word. It asks nothing: the menu has
// asked before it ended with its warm- or cold-start code, so MENU.BAT runs
// WARMBOOT for both (COLDBOOT keeps its own question for the user's batch
// files). Every other word is ignored.
#include "common/command_words.h"
#include "common/restart.h"
#include "platform/dos_process.h"
#include "platform/program.h"

const char programUsage[] =
    "warmboot      restart the computer at once (warm start)\n"
    "warmboot /K   restart the computer at once with a cold start\n";

void ProgramMain() {
    Text line, word;
    PrcCommandLine(line);
    FirstWord(line, word, ControlBlanks);
    const bool cold = word.len == 2 && word.ch[0] == '/' && (word.ch[1] == 'K' || word.ch[1] == 'k');
    RestartMachine(cold ? ColdStartFlag : WarmStartFlag);
}
