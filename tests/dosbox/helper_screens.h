// The batch helpers' text screens that DOSBox (helpers_test.cpp) and FreeDOS
// under QEMU (tests/freedos/screens_test.cpp) each compare cell by cell with
// what the host build shows for the same run: one table for both machines.
#pragma once
#include "dosbox_harness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace dosbox {

struct HelperScreenCase {
    const char* name;
    std::vector<std::string> keys;  // typed ahead by PUTKEYS.COM
    std::string command;            // the helper with its parameters
    std::string hostProgram;
    std::vector<std::string> hostArgs;
    std::string hostScript;
    // SCRDUMP's CURSOR.TXT when it matters: the row and column, then the
    // cursor's first and last line (DOSBox's text cursor is lines 6-7).
    std::string cursor = "";
};

inline void PrintTo(const HelperScreenCase& c, std::ostream* os) { *os << c.command; }

// The cases both machines run, each after boot on a cleared screen.
inline std::vector<HelperScreenCase> HelperScreens() {
    return {
        // Row Y = 5 (from 0) after the box, then three line ends.
        {"CountdownOne", {}, "COUNTDWN 1", "countdown", {"1"}, "", "08 00 06 07"},
        {"Poweroff", {}, "POWEROFF", "poweroff", {}, "", "07 00 06 07"},
        {"WaitkeyEndsOnKey", {"a"}, "WAITKEY", "waitkey", {}, "key a\n", "01 00 06 07"},
        // Two line ends before the question, two after it, two after the
        // answer; the cursor shape 1Eh-1Fh again.
        {"ColdbootRefused", {"n"}, "COLDBOOT", "coldboot", {}, "key n\n", "06 00 1E 1F"},
        // One ticker character, then the notice box; the key is gone.
        {"NoticeWithKeyWaiting", {"a"}, "NOTICE", "notice", {}, "key a\n", "0D 00 06 07"},
    };
}

// The machine's SCRDUMP screen against the host build's for the same case,
// line by line.
inline void ExpectTheHostsScreen(const std::vector<std::string>& dos, const HelperScreenCase& c) {
    int status = -1;
    const std::vector<std::string> host = HostScreen(c.hostProgram, c.hostArgs, c.hostScript, &status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(dos.size(), 51u);
    ASSERT_EQ(host.size(), 51u);
    for (size_t i = 0; i < dos.size(); ++i) EXPECT_EQ(dos[i], host[i]) << "dump line " << i + 1;
}

}  // namespace dosbox
