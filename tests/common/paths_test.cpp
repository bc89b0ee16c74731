// The shared paths: a name joined to a directory, the last backslash, the
// program's own directory (as the menu and INSTALL cut it from --program)
// and upper case.
#include <gtest/gtest.h>

#include <string>

#include "common/paths.h"
#include "platform/host/machine.h"
#include "tests/support/text.h"

namespace {

// Checks the path helpers by turning each resulting Text into a std::string of exactly len bytes.
// Joining, searching and upper-casing work on values built in the test. Only the directory test
// starts a machine, once per case, because ProgramDirectory takes its path from there.
std::string S(const Text& t) { return std::string(t.ch, t.len); }

TEST(CommonPaths, JoinAndLastBackslash) {
    Text out;
    JoinPath(out, support::ToText("C:\\MIRSANT"), "MENU.BAT");
    EXPECT_EQ(S(out), "C:\\MIRSANT\\MENU.BAT");
    // 250 characters, a backslash and 12 more would make 263.
    JoinPath(out, support::ToText(std::string(250, 'd')), "LONGNAME.TXT");
    EXPECT_EQ(out.len, 255) << "cut after 255, as every join";

    // The position counts from 0, so "C:\A\B" gives 4. A result of 0 means either no backslash or
    // one at the very start.
    const struct {
        const char* path;
        u16 last;
    } cases[] = {{"", 0}, {"NAME", 0}, {"\\NAME", 0}, {"C:\\", 2}, {"C:\\A\\B", 4}, {"C:\\A\\B\\", 6}};
    for (const auto& c : cases) EXPECT_EQ(LastBackslash(support::ToText(c.path)), c.last) << c.path;
}

TEST(CommonPaths, TheProgramsDirectoryIsItsPathBeforeTheLastBackslash) {
    const struct {
        const char* program;
        // Tells a program in the root, with an empty directory, from a path without any backslash.
        bool found;
        const char* directory;
    } cases[] = {
        {"C:\\MIRSANT\\INSTALL.COM", true, "C:\\MIRSANT"},
        {"A:\\INSTALL.COM", true, "A:"},
        {"c:\\menu\\sub\\mirsant.com", true, "c:\\menu\\sub"},
        {"\\MIRSANT.COM", true, ""},
        {"MIRSANT.COM", false, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(host::StartForTest({"--program", c.program}, error)) << error;
        Text dir;
        // Old content shows that dir is emptied even when the result is false.
        TextSet(dir, "junk");
        EXPECT_EQ(ProgramDirectory(dir), c.found) << c.program;
        EXPECT_EQ(S(dir), c.directory) << c.program;
    }
}

// The characters @ [ ` { border the two letter ranges, and the bytes above 0x7F must pass
// unchanged.
TEST(CommonPaths, UpperCaseTouchesOnlyAToZ) {
    Text t = support::ToText("c:\\m\x84nu\\edit.com az@[`{\x81");
    UpperCase(t);
    EXPECT_EQ(S(t), "C:\\M\x84NU\\EDIT.COM AZ@[`{\x81");
}

}  // namespace
