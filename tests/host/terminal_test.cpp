// The terminal front end's input: raw terminal bytes to BIOS key codes,
// xterm mouse reports to the driver, Ctrl+C to a user break.
#include "host_fixture.h"
#include "platform/host/devices.h"
#include "platform/keyboard_bios.h"
#include "platform/mouse_driver.h"
#include "platform/user_break.h"

using hosttest::Start;

namespace {

// Feeds the bytes in one go, then empties the key queue, so the next call sees only its own keys.
// An empty result means that the bytes gave no key yet. Start must have run before.
std::vector<uint16_t> KeysOf(const std::string& bytes) {
    host::TerminalFeed(bytes);
    std::vector<uint16_t> keys;
    while (KbdTest()) keys.push_back(KbdRead());
    return keys;
}

struct InputCase {
    const char* bytes;
    std::vector<uint16_t> keys;
};

// All cases share one Start, so each must leave no half sequence for the next. A lone escape byte
// gives Esc at once. The parameter 3 after the semicolon stands for Alt: 21~ is F10 (0x4400),
// 21;3~ is Alt+F10 (0x7100).
TEST(TerminalInput, BytesBecomeBiosKeys) {
    Start({});
    const InputCase cases[] = {
        {"\r", {0x1C0D}},           {"\x1b", {0x011B}},          {"\t", {0x0F09}},
        {"\x7f", {0x0E08}},         {"jA4", {0x246A, 0x1E41, 0x0534}},
        {"\x1b[A\x1b[B\x1b[D\x1b[C", {0x4800, 0x5000, 0x4B00, 0x4D00}},
        {"\x1bOP\x1bOS", {0x3B00, 0x3E00}},
        {"\x1b[15~\x1b[21~\x1b[23~\x1b[24~", {0x3F00, 0x4400, 0x8500, 0x8600}},
        {"\x1b[1;3P\x1b[21;3~\x1b[24;3~", {0x6800, 0x7100, 0x8C00}},
        {"\x1b[H\x1b[F\x1b[3~\x1b[5~", {0x4700, 0x4F00, 0x5300, 0x4900}},
        {"\x1bx", {0x2D00}},        // Alt+X
        {"\xc3\xa4", {0x2884}},     // ä in CP437
        {"\x01", {0x1E01}},         // Ctrl+A
    };
    for (const InputCase& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << c.bytes;
}

TEST(TerminalInput, SequencesSplitBetweenReadsWaitForTheirRest) {
    Start({});
    // The two halves join to the F10 sequence, 21~. A UTF-8 character cut after its first byte
    // waits in the same way.
    EXPECT_TRUE(KeysOf("\x1b[2").empty());
    EXPECT_EQ(KeysOf("1~"), std::vector<uint16_t>{0x4400});
    EXPECT_TRUE(KeysOf("\xc3").empty());
    EXPECT_EQ(KeysOf("\xbc"), std::vector<uint16_t>{0x1A81});  // ü
}

TEST(TerminalInput, CtrlCIsAUserBreak) {
    Start({});
    // The break also queues a key of value 0, and KeysOf must feed the byte before BrkPending can
    // report it.
    EXPECT_EQ(KeysOf("\x03"), std::vector<uint16_t>{0x0000});
    EXPECT_TRUE(BrkPending());
}

TEST(TerminalInput, MouseReportsMoveAndClick) {
    Start({});
    MouReset();
    // A report holds button, column and row, counted from 1: (11 - 1) * 8 = 80 and (4 - 1) * 8 =
    // 24. A final M is a press, a small m a release.
    host::TerminalFeed("\x1b[<0;11;4M");
    i16 x, y;
    u16 b;
    MouRead(x, y, b);
    EXPECT_EQ(x, 80);  // column 11, eight units a cell
    EXPECT_EQ(y, 24);
    EXPECT_EQ(b, 1);
    // Report button 2 is the right one, which the driver shows as bit 1. With the left still held
    // in bit 0 the state is 1 + 2 = 3.
    host::TerminalFeed("\x1b[<2;11;4M");
    MouRead(x, y, b);
    EXPECT_EQ(b, 3) << "right button held as well";
    host::TerminalFeed("\x1b[<0;11;4m\x1b[<2;11;4m");
    MouRead(x, y, b);
    EXPECT_EQ(b, 0);
    host::TerminalFeed("\x1b[<64;1;1M");  // wheel: no button
    MouRead(x, y, b);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(KbdTest()) << "mouse reports are no keys";
}

}  // namespace
