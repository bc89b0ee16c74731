// A user break during a beep: the program ends with 255 and the speaker is
// silent when it has gone (the last sound event in the log is "nosound").
// Each beep of each program is broken in its middle in turn; the moments come
// from an unbroken run of the same script.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/tools/scenario.h"

namespace {

using BeepBreak = ScenarioTest;

struct BeepCase {
    const char* name;
    const char* program;
    std::string script;  // up to where the beeps begin
    size_t beeps;        // how many the unbroken run sounds
};

// The menu in an empty directory stops on its missing list file: three beeps.
const BeepCase kBeepCases[] = {
    {"ColdbootBeforeTheRestart", "coldboot", "wait 100\nkey J\n", 1},
    {"MenuFatalError", "mirsant", "", 3},
};

bool IsSoundEvent(const std::string& e) { return e == "nosound" || e.compare(0, 6, "sound ") == 0; }

TEST_F(BeepBreak, SpeakerIsOffAfterABreakDuringEachBeep) {
    for (const BeepCase& c : kBeepCases) {
        SCOPED_TRACE(c.name);
        const RunResult plain = Run(c.program, {"--max-time", "20"}, c.script);
        std::vector<long> starts;
        for (size_t i = 0; i < plain.log.size(); ++i)
            if (plain.log[i].compare(0, 6, "sound ") == 0) starts.push_back(plain.logTimes[i]);
        ASSERT_EQ(starts.size(), c.beeps);
        for (size_t b = 0; b < starts.size(); ++b) {
            SCOPED_TRACE("beep " + std::to_string(b + 1));
            // The script's times are relative; c.script's own waits come first.
            long before = 0;
            for (size_t at = c.script.find("wait "); at != std::string::npos; at = c.script.find("wait ", at + 1))
                before += std::atol(c.script.c_str() + at + 5);
            const std::string script =
                c.script + "wait " + std::to_string(starts[b] + 100 - before) + "\nkey Ctrl+Break\n";
            const RunResult r = Run(c.program, {"--max-time", "20"}, script);
            EXPECT_EQ(r.status, 255);
            std::vector<std::string> sounds;
            for (const std::string& e : r.log)
                if (IsSoundEvent(e)) sounds.push_back(e);
            // The broken beep did start, and the speaker went off after it.
            ASSERT_EQ(sounds.size(), 2 * b + 2) << r.log.size();
            EXPECT_EQ(sounds[2 * b].compare(0, 6, "sound "), 0);
            EXPECT_EQ(sounds.back(), "nosound");
            EXPECT_FALSE(r.Logged("reset 7F7F"));
        }
    }
}

}  // namespace
