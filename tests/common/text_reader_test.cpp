// The shared text reader: the same lines under each rule whatever the
// buffer's size (a CR LF split between two reads is one line end), Ctrl-Z
// only where asked, cut long lines, and read errors kept for the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_reader.h"
#include "platform/host/machine.h"
#include "tests/support/files.h"
#include "tests/support/text.h"

namespace {

struct Read {
    std::vector<std::string> lines;  // a cut line ends in "+"
    u16 error;
};

class TextReaderTest : public ::testing::Test {
  protected:
    void Start(const std::string& bytes, std::vector<std::string> extra = {}) {
        support::WriteFile(c.path + "/FILE.TXT", bytes);
        std::vector<std::string> options = {"--drive", "C=" + c.path};
        options.insert(options.end(), extra.begin(), extra.end());
        std::string error;
        ASSERT_TRUE(host::StartForTest(options, error)) << error;
    }
    Read Lines(u16 size, LineEnds ends, bool ctrlZEnds) {
        Read out{{}, 0};
        std::vector<char> buffer(size);
        TextReader r;
        EXPECT_EQ(ReaderOpen(r, support::ToText("C:\\FILE.TXT"), buffer.data(), size, ctrlZEnds), 0);
        Text line;
        bool cut;
        while (ReaderLine(r, line, cut, ends)) out.lines.push_back(std::string(line.ch, line.len) + (cut ? "+" : ""));
        out.error = r.error;
        EXPECT_EQ(ReaderClose(r), 0);
        return out;
    }
    support::TempDir c{"common_test"};
};

using L = std::vector<std::string>;

TEST_F(TextReaderTest, TheSameLinesWhateverTheBufferSize) {
    const std::string longLine(300, 'x');
    const struct {
        const char* name;
        std::string bytes;
        L crEnds, anyEnds;  // Ctrl-Z ending the file
        L anyEndsThroughCtrlZ;
    } cases[] = {
        {"CrLf", "A\r\nB\r\n", {"A", "B"}, {"A", "B"}, {"A", "B"}},
        {"LfAlone", "A\nB\n", {"A\nB\n"}, {"A", "B"}, {"A", "B"}},
        {"CrAlone", "A\rB", {"A", "B"}, {"A", "B"}, {"A", "B"}},
        {"LfCr", "A\n\rB", {"A\n", "B"}, {"A", "", "B"}, {"A", "", "B"}},
        {"EmptyLines", "\r\n\r\r\n\n", {"", "", "", "\n"}, {"", "", "", ""}, {"", "", "", ""}},
        {"CtrlZ", "A\r\n\x1A" "B\r\n", {"A"}, {"A"}, {"A", "\x1A" "B"}},
        {"CtrlZAfterCr", "A\r\x1A\n", {"A"}, {"A"}, {"A", "\x1A"}},
        {"NoEndAtTheEnd", "A\r\nlast", {"A", "last"}, {"A", "last"}, {"A", "last"}},
        {"Long", longLine + "\r\nB", {std::string(255, 'x') + "+", "B"}, {std::string(255, 'x') + "+", "B"},
         {std::string(255, 'x') + "+", "B"}},
        {"Empty", "", {}, {}, {}},
    };
    for (const auto& k : cases) {
        Start(k.bytes);
        for (u16 size : {1, 2, 3, 5, 512}) {
            SCOPED_TRACE(std::string(k.name) + " through " + std::to_string(size) + " bytes");
            EXPECT_EQ(Lines(size, CrEnds, true).lines, k.crEnds);
            EXPECT_EQ(Lines(size, AnyEnds, true).lines, k.anyEnds);
            EXPECT_EQ(Lines(size, AnyEnds, false).lines, k.anyEndsThroughCtrlZ);
        }
    }
}

// A line whose end fills the buffer comes back before anything more is read,
// so that a caller writing it out has done so when a later read fails.
TEST_F(TextReaderTest, ALineEndingWithTheBufferComesBeforeTheNextRead) {
    Start("AB\r\nCD\r\n", {"--fail", "read:C:\\FILE.TXT:30:3"});
    std::vector<char> buffer(3);
    TextReader r;
    ASSERT_EQ(ReaderOpen(r, support::ToText("C:\\FILE.TXT"), buffer.data(), 3, true), 0);
    Text line;
    bool cut;
    ASSERT_TRUE(ReaderLine(r, line, cut, AnyEnds));
    EXPECT_EQ(std::string(line.ch, line.len), "AB");
    EXPECT_EQ(r.error, 0) << "the failing read is not made yet";
    EXPECT_FALSE(ReaderLine(r, line, cut, AnyEnds));
    EXPECT_EQ(r.error, 30);
    ReaderClose(r);
}

// A failed read ends the file with its error; a line it cut off is not given
// as a line.
TEST_F(TextReaderTest, AReadErrorEndsTheFileAndIsKept) {
    Start("AB\r\nCDEF\r\n", {"--fail", "read:C:\\FILE.TXT:30:6"});
    const Read whole = Lines(512, CrEnds, true);
    EXPECT_EQ(whole.lines, L{}) << "the first read asks past the sixth byte and fails";
    EXPECT_EQ(whole.error, 30);
    const Read small = Lines(5, AnyEnds, true);
    EXPECT_EQ(small.lines, L{"AB"}) << "\"C\" came with the first read, the rest of its line did not";
    EXPECT_EQ(small.error, 30);
}

TEST_F(TextReaderTest, AMissingFileIsTheOpensError) {
    Start("");
    std::vector<char> buffer(8);
    TextReader r;
    EXPECT_EQ(ReaderOpen(r, support::ToText("C:\\NONE.TXT"), buffer.data(), 8, true), 2);
}

}  // namespace
