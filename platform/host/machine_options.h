// The machine options of every host program (those beginning with --), as
// parsed before anything starts.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct MachineOptions {
    std::vector<std::pair<char, std::string>> drives;   // --drive X=DIR, C= the current directory unless given
    std::string programPath;                             // --program
    bool headless = false;
    std::string script;
    bool clockSet = false;
    int64_t clockSeconds = 0;                            // --clock as local seconds since 1970
    bool noMouse = false;
    bool noFpu = false;                                  // --no-fpu: no floating-point unit
    uint32_t heap = 400000;
    int cursorRow = 1, cursorColumn = 1;
    uint8_t screenAttr = 0x07;
    std::string adapter = "vga";
    std::vector<std::pair<std::string, std::string>> attribs;  // --attrib DOSPATH=RHSA
    int64_t maxTimeMicros = 600000000;
    std::string textDump, screenshot, log;
    std::vector<std::pair<char, uint64_t>> diskFree;
    std::vector<std::string> faults;
    std::vector<std::string> faultsOnce;                 // --fail-once OP:PATTERN:ERROR[:N]
    std::string powerOff;                                // --power-off OP:PATTERN[:N], "" for none
    std::string ica;                                     // --ica FILE: the inter-application area between runs
    char bootDrive = 'C';                                // --boot-drive X: what INT 21h 3305h reports
    bool help = false;
    std::string commandLine;                             // the other words, joined by blanks, in CP437
};

// Parses args (without argv[0]); programName gives the default --program.
// False with a one-line reason for the first bad option.
bool ParseMachineOptions(const std::vector<std::string>& args, const std::string& programName, MachineOptions& o,
                         std::string& error);

// The option list --help prints.
const char* MachineOptionsHelp();

}  // namespace host
