// The script language: each line alone, then a whole script's timing.
#include <gtest/gtest.h>

#include "platform/host/script.h"

using host::ScriptCommand;
using host::ScriptEvent;

namespace {

// A script line and the codes it must queue, in order. The high byte is the scan code and the low
// byte the character: Enter is 1C and 0D, so 0x1C0D.
struct KeyCase {
    const char* line;
    std::vector<uint16_t> keys;
};

TEST(ScriptLine, KeysGiveBiosCodes) {
    // The raw form is character:scan, the reverse of the code's byte order: 00:68 gives 0x6800,
    // the same as Alt+F1. Upper and lower case of a letter share the scan code and differ in the
    // low byte (0x246A, 0x244A), while key names ignore case. An umlaut arrives as two UTF-8 bytes
    // and becomes one CP437 character, 0x84. type keeps the blank between words as a key of its
    // own, 0x3920.
    const KeyCase cases[] = {
        {"key Enter", {0x1C0D}},        {"key Esc", {0x011B}},       {"key Space", {0x3920}},
        {"key Tab", {0x0F09}},          {"key Backspace", {0x0E08}}, {"key Up", {0x4800}},
        {"key Down", {0x5000}},         {"key Left", {0x4B00}},      {"key Right", {0x4D00}},
        {"key F1", {0x3B00}},           {"key F10", {0x4400}},       {"key F11", {0x8500}},
        {"key F12", {0x8600}},          {"key Alt+F1", {0x6800}},    {"key Alt+F10", {0x7100}},
        {"key Alt+F11", {0x8B00}},      {"key Alt+F12", {0x8C00}},   {"key enter", {0x1C0D}},
        {"key j", {0x246A}},            {"key J", {0x244A}},         {"key 4", {0x0534}},
        {"key :", {0x273A}},            {"key #", {0x0423}},         {"key 00:68", {0x6800}},
        {"key 0d:1C", {0x1C0D}},        {"key \xC3\xA4", {0x2884}},  {"  key   Esc  ", {0x011B}},
        {"type Ja 1", {0x244A, 0x1E61, 0x3920, 0x0231}},
        {"type M\xC3\xA4rz", {0x324D, 0x2884, 0x1372, 0x2C7A}},
    };
    for (const KeyCase& c : cases) {
        ScriptCommand cmd;
        std::string error;
        // ASSERT rather than EXPECT, since after a refusal cmd holds nothing worth comparing.
        ASSERT_TRUE(host::ParseScriptLine(c.line, cmd, error)) << c.line << ": " << error;
        EXPECT_EQ(cmd.kind, ScriptCommand::Keys) << c.line;
        EXPECT_EQ(cmd.keys, c.keys) << c.line;
    }
}

// One command object serves all the lines, so each parse has to set the kind anew. Only the fields
// that belong to the kind are checked.
TEST(ScriptLine, OtherCommands) {
    ScriptCommand c;
    std::string e;
    ASSERT_TRUE(host::ParseScriptLine("wait 1500", c, e));
    EXPECT_EQ(c.kind, ScriptCommand::Wait);
    EXPECT_EQ(c.ms, 1500u);
    // The parser passes coordinates on unclipped, negative ones too.
    ASSERT_TRUE(host::ParseScriptLine("mouse -5 700", c, e));
    EXPECT_EQ(c.kind, ScriptCommand::Mouse);
    EXPECT_EQ(c.x, -5);
    EXPECT_EQ(c.y, 700);
    ASSERT_TRUE(host::ParseScriptLine("press right", c, e));
    EXPECT_EQ(c.kind, ScriptCommand::Press);
    EXPECT_EQ(c.button, 1);
    ASSERT_TRUE(host::ParseScriptLine("release middle", c, e));
    EXPECT_EQ(c.kind, ScriptCommand::Release);
    EXPECT_EQ(c.button, 2);
    ASSERT_TRUE(host::ParseScriptLine("click left", c, e));
    EXPECT_EQ(c.kind, ScriptCommand::Click);
    EXPECT_EQ(c.button, 0);
    ASSERT_TRUE(host::ParseScriptLine("key Ctrl+Break", c, e));
    EXPECT_EQ(c.kind, ScriptCommand::Break);
    // The file name is the whole rest of the line, so it may contain blanks.
    ASSERT_TRUE(host::ParseScriptLine("screenshot out/menu 1.png", c, e));
    EXPECT_EQ(c.kind, ScriptCommand::Screenshot);
    EXPECT_EQ(c.file, "out/menu 1.png");
    ASSERT_TRUE(host::ParseScriptLine("textdump d.txt", c, e));
    EXPECT_EQ(c.kind, ScriptCommand::TextDump);
    EXPECT_EQ(c.file, "d.txt");
    // The lone carriage return is what an empty line of a CR LF script leaves. The kind before
    // this loop was TextDump, so a parse that left the command alone would be noticed.
    for (const char* nothing : {"", "   ", "# a comment", "   # indented comment", "\r"}) {
        ASSERT_TRUE(host::ParseScriptLine(nothing, c, e)) << nothing;
        EXPECT_EQ(c.kind, ScriptCommand::Nothing) << nothing;
    }
}

// The near misses mark the limits: key takes one character where type takes several, a raw code
// has two parts of one byte each, type refuses a character that CP437 lacks (the euro sign), and
// command words, unlike key names, must be in lower case. Each refusal must also bring an error
// text.
TEST(ScriptLine, RefusesWhatItCannotRead) {
    for (const char* bad : {"wiat 10", "wait", "wait -1", "wait 1.5", "wait ten", "key", "key Enterr", "key F13",
                            "key ab", "key 1:2:3", "key 100:00", "key zz:00", "type", "type \xE2\x82\xAC",
                            "mouse 10", "mouse a b", "mouse 1 2 3", "press", "press both", "click 1",
                            "screenshot", "textdump", "Wait 10"}) {
        ScriptCommand c;
        std::string error;
        EXPECT_FALSE(host::ParseScriptLine(bad, c, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(Script, WaitsBecomeTimesAndClicksTakeFiftyMilliseconds) {
    std::vector<ScriptEvent> events;
    std::string error;
    // A time is the sum of the waits before it, in microseconds. wait 100 puts the mouse and the
    // press at 100000. The click becomes a press and a release 50 ms later, and it moves the time
    // on, so key b follows at 150000 and wait 5 puts c at 155000. Waits and comments leave no
    // event behind.
    ASSERT_TRUE(host::ParseScript("key a\n# start\nwait 100\nmouse 1 2\nclick left\nkey b\nwait 5\ntype c\n", "s",
                                  events, error))
        << error;
    // The loop below runs to events.size() and indexes two tables of six entries, so another count
    // must stop the test here.
    ASSERT_EQ(events.size(), 6u);
    const uint64_t at[] = {0, 100000, 100000, 150000, 150000, 155000};
    const ScriptCommand::Kind kinds[] = {ScriptCommand::Keys,    ScriptCommand::Mouse, ScriptCommand::Press,
                                         ScriptCommand::Release, ScriptCommand::Keys,  ScriptCommand::Keys};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].atMicros, at[i]) << i;
        EXPECT_EQ(events[i].command.kind, kinds[i]) << i;
    }
}

TEST(Script, ErrorNamesFileAndLine) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(host::ParseScript("wait 10\n\n# fine so far\nkey Nope\nwait 5\n", "run.script", events, error));
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the prefix.
    EXPECT_EQ(error.rfind("run.script:4: ", 0), 0u) << error;
}

}  // namespace
