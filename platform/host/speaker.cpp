// PC speaker: the log records what would sound.
#include "platform/speaker.h"

#include <string>

#include "platform/host/machine.h"

namespace {
bool sounding = false;
}

void SpkOn(u16 hz) {
    host::Charge(host::CostOther);
    host::LogEvent("sound " + std::to_string(hz));
    sounding = true;
}

void SpkOff() {
    host::Charge(host::CostOther);
    host::LogEvent("nosound");
    sounding = false;
}

// As the dos build's exit does: a tone still on (a break in the middle of a
// beep) must not outlast the program.
void host::SpeakerSilenceAtExit() {
    if (sounding) SpkOff();
}
