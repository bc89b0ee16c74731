// The line rules of every text file the menu reads, one small byte fixture
// each, and the run-time error stop on failing file calls.
#include "files_fixture.h"
#include "menu/data/line_reader.h"

using namespace files_test;

namespace {

// Puts each byte fixture on the host side of drive C: as F.TXT and reads it back through the line
// reader in the order its callers use: open, test for the end, read, close. The table covers the
// line rules, the buffer tests put line ends where two reads of the file meet, and the failure
// tests check the exit status.
class Lines : public FilesTest {
protected:
    std::vector<std::string> ReadAll(const std::string& bytes) {
        WriteHostFile(c / "F.TXT", bytes);
        LineReader r;
        LineOpen(r, T("C:\\F.TXT"));
        std::vector<std::string> lines;
        Text line;
        // The limit of 100 ends the loop even if LineAtEnd never turns true, so a broken reader
        // fails a comparison instead of hanging.
        while (!LineAtEnd(r) && lines.size() < 100) {
            LineRead(r, line);
            EXPECT_EQ(line.ch[line.len], 0) << "a Text stays zero-terminated";
            // Pointer and length together keep zero bytes: "a\0b" comes back as three characters,
            // while the pointer alone would give "a".
            lines.emplace_back(line.ch, line.len);
        }
        LineClose(r);
        return lines;
    }
};

using L = std::vector<std::string>;

TEST_F(Lines, Rules) {
    const std::string x255(255, 'x'), y300(300, 'y');
    const struct {
        const char* what;
        std::string bytes;
        L lines;
    } cases[] = {
        {"empty file", "", {}},
        {"CR LF ends lines", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"a lone CR ends a line", "ab\rcd\r", {"ab", "cd"}},
        {"a lone LF is a character", "ab\ncd\r\n", {"ab\ncd"}},
        {"LF at the start of a line", "\nab", {"\nab"}},
        {"only the first LF after CR", "ab\r\n\ncd", {"ab", "\ncd"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR", "a\n\rb", {"a\n", "b"}},
        {"empty lines", "\r\n\r\n", {"", ""}},
        {"last line without a line end", "ab\r\ncd", {"ab", "cd"}},
        {"Ctrl-Z ends the file", "ab\r\ncd\x1a\r\nef\r\n", {"ab", "cd"}},
        {"Ctrl-Z at a line start", "ab\r\n\x1a" "cd", {"ab"}},
        {"Ctrl-Z right after CR", "ab\r\x1a\ncd", {"ab"}},
        {"Ctrl-Z first", "\x1a" "ab", {}},
        {"zero bytes are characters", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
        {"255 characters kept", x255 + "\r\nz", {x255, "z"}},
        {"the rest of a long line skipped", y300 + "\r\nz", {std::string(255, 'y'), "z"}},
        {"a skipped rest holds no line end", y300 + "\n" + y300 + "\rz", {std::string(255, 'y'), "z"}},
        {"long last line", y300, {std::string(255, 'y')}},
        {"CP437 bytes pass", "M\x84rz\xff\r\n", {"M\x84rz\xff"}},
    };
    for (const auto& k : cases) EXPECT_EQ(ReadAll(k.bytes), k.lines) << k.what;
}

TEST_F(Lines, LineEndsAcrossTheReadBuffer) {
    // With 511 characters the CR is byte 512, the last of the first buffer, so the reader must
    // remember it to drop the LF that comes next.
    std::string first(511, 'a');  // the buffer holds 512 bytes
    EXPECT_EQ(ReadAll(first + "\r\nb"), (L{std::string(255, 'a'), "b"})) << "CR last in the buffer, LF first in the next";
    EXPECT_EQ(ReadAll(first + "\r\x1a" "b"), (L{std::string(255, 'a')})) << "Ctrl-Z first in the next buffer";
    // Here 510 + CR + LF fill the buffer exactly, and "d" opens the next one.
    std::string exact(510, 'c');
    EXPECT_EQ(ReadAll(exact + "\r\n" + "d\r\n"), (L{std::string(255, 'c'), "d"}));
    std::string many;
    for (int i = 0; i < 400; ++i) many += std::to_string(i) + "\r\n";
    L got = ReadAll(many);
    ASSERT_EQ(got.size(), 100u);  // ReadAll stops at 100
    EXPECT_EQ(got[99], "99");
}

TEST_F(Lines, NothingAfterCtrlZIsRead) {
    // With a read fault after 3 bytes, a reader that went on past the
    // Ctrl-Z would stop in the run-time error.
    std::string bytes = "ab\x1a" + std::string(2000, 'q');
    ASSERT_TRUE(Start({"--fail", "read:C:\\F.TXT:30:600"})) << startError;
    EXPECT_EQ(ReadAll(bytes), (L{"ab"}));
}

// EXPECT_EXIT runs its statement in a child process, so the machine a block starts with a fault
// ends with that child and the next check again begins from SetUp's machine.
TEST_F(Lines, FileFailuresStopWithTheErrorNumber) {
    LineReader r;
    EXPECT_EXIT(LineOpen(r, T("C:\\NONE.TXT")), ::testing::ExitedWithCode(99), "") << "2 ends as 99";
    // The name exists but is a directory, so the open fails with 5, access denied, and not with 2,
    // file not found.
    mkdir((c / "DIR").c_str(), 0755);
    EXPECT_EXIT(LineOpen(r, T("C:\\DIR")), ::testing::ExitedWithCode(5), "");
    WriteHostFile(c / "F.TXT", std::string(2000, 'r') + "\r\n");
    // One LineRead is enough to meet the fault: the line keeps 255 characters, but skipping the
    // rest of its 2000 means reading on past the first 512 bytes.
    EXPECT_EXIT(
        {
            Start({"--fail", "read:C:\\F.TXT:30:512"});
            LineOpen(r, T("C:\\F.TXT"));
            Text line;
            LineRead(r, line);
        },
        ::testing::ExitedWithCode(30), "");
    // Nothing is read here, so status 31 can come only from the close.
    EXPECT_EXIT(
        {
            Start({"--fail", "close:C:\\F.TXT:31"});
            LineOpen(r, T("C:\\F.TXT"));
            LineClose(r);
        },
        ::testing::ExitedWithCode(31), "");
}

}  // namespace
