// The --script language of the simulated PC: one command a line, times in
// virtual milliseconds. The parser is pure (text in, commands out) so that it
// can be tested and fuzzed apart from the machine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum Kind { Nothing, Wait, Keys, Break, Mouse, Press, Release, Click, Screenshot, TextDump };
    Kind kind = Nothing;
    uint64_t ms = 0;              // Wait
    std::vector<uint16_t> keys;   // Keys: BIOS codes, scan code high, character low
    int x = 0, y = 0;             // Mouse
    int button = 0;               // Press, Release, Click: bit 0 left, 1 right, 2 middle
    std::string file;             // Screenshot, TextDump
};

// The scan code of the key that types the CP437 character (US layout, the
// German letters where a German keyboard has them); 0 when no key does.
// Also used by the terminal front end.
uint8_t ScanCodeOf(uint8_t ch);

// One line of a script (no line end). Blank lines and # comments give
// Nothing. False with a one-line reason for anything else it cannot read.
bool ParseScriptLine(const std::string& line, ScriptCommand& command, std::string& error);

// A command with the virtual time it takes effect at, in microseconds.
struct ScriptEvent {
    uint64_t atMicros;
    ScriptCommand command;
};

// A whole script: waits become times, a click becomes a press and a release
// 50 ms later. False with "name:line: reason" on the first bad line.
bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& events,
                 std::string& error);

// Reads and parses the script file at path.
bool LoadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace host
