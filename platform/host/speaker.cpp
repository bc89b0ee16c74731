// PC speaker: the log records what would sound.
#include "platform/speaker.h"

#include <string>

#include "platform/host/machine.h"

void SpkOn(u16 hz) {
    host::Charge(host::CostOther);
    host::LogEvent("sound " + std::to_string(hz));
}

void SpkOff() {
    host::Charge(host::CostOther);
    host::LogEvent("nosound");
}
