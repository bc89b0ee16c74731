#include "tools/cfgcheck/restart_question.h"

#include "console/console.h"
#include "platform/idle.h"

bool RestartAnyway() {
    while (ConKeyPressed()) ConReadKey();  // no key typed ahead answers this
    ConLineEnd();
    SetTextColours(15, 1);
    ConWrite(" Trotzdem neu starten? (J/N) ");
    ConNormalColours();
    // Polled as the menu's questions are: each pass notices a break, and the
    // idle call keeps a DOS box under a multitasker from holding a core.
    while (!ConKeyPressed()) IdlReleaseSlice();
    const char answer = char(ConReadKey());
    ConLineEnd();
    return answer == 'J' || answer == 'j';
}
