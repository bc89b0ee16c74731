// The --script parser on any text: it reads or refuses, and what it reads is
// in order and within the machine's ranges.
#include <cstdlib>

#include "platform/host/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<host::ScriptEvent> events;
    std::string error;
    if (!host::ParseScript(text, "fuzz", events, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    uint64_t last = 0;
    for (const host::ScriptEvent& e : events) {
        if (e.atMicros < last) std::abort();
        last = e.atMicros;
        const host::ScriptCommand& c = e.command;
        if ((c.kind == host::ScriptCommand::Press || c.kind == host::ScriptCommand::Release) &&
            (c.button < 0 || c.button > 2))
            std::abort();
    }
    return 0;
}
