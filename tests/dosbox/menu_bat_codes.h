// MENU.BAT over every failure code of the menu, 4 to 255, with STANDIN.COM
// playing every program: the menu's stand-in ends with the next code each
// call, MENUFAIL's with codes a loop could mistake (0 a quit, 1 to 3
// commands, 8 and 98 its own start-up failures, 255 a break). Shared by the
// runs in DOSBox's own shell and in FreeDOS's.
#pragma once
#include <string>
#include <vector>

namespace menubat {

enum { FirstFailure = 4, LastFailure = 255 };

// MIRSANT.RC: the menu's codes, one a run.
inline std::string MenuCodes() {
    std::string codes;
    for (int c = FirstFailure; c <= LastFailure; ++c) codes += std::to_string(c) + " ";
    return codes;
}

// MENUFAIL.RC: MENUFAIL's own exit code after each failure.
inline std::string MenufailCodes() {
    const int hostile[] = {0, 1, 2, 3, 8, 98, 255, 97};
    std::string codes;
    for (int c = FirstFailure; c <= LastFailure; ++c) codes += std::to_string(hostile[c % 8]) + " ";
    return codes;
}

// The driver's lines: MENU.BAT called once for each code.
inline std::vector<std::string> CallForEveryCode(const std::string& call) {
    return std::vector<std::string>(LastFailure - FirstFailure + 1, call);
}

// CALLS.TXT afterwards: each run of the menu followed by exactly one MENUFAIL
// with its code, and nothing else.
inline std::string ExpectedCalls(const std::string& target) {
    std::string calls;
    for (int c = FirstFailure; c <= LastFailure; ++c)
        calls += "MIRSANT " + target + "\r\nMENUFAIL " + std::to_string(c) + "\r\n";
    return calls;
}

}  // namespace menubat
