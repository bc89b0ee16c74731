// The switch's copy: every source arrives byte for byte, whatever its line
// ends, line lengths or Ctrl-Z, over a longer old destination too; failures
// come back as DOS error numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "menu/switch/config_switch.h"
#include "platform/host/machine.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

using support::ReadFile;

Text Dos(const char* path) {
    Text t;
    TextSet(t, path);
    return t;
}

// Carriage returns and line feeds in every order, Ctrl-Z, lines around and
// far over 255 characters, and every byte value.
std::string RandomSource(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 3000), pick(0, 299), any(0, 255);
    std::string s;
    const int n = length(rng);
    while (int(s.size()) < n) {
        const int p = pick(rng);
        if (p < 6)
            s += std::string(250 + p * 40, 'L');
        else if (p < 30)
            s += "\r\n";
        else if (p < 40)
            s += '\r';
        else if (p < 60)
            s += '\n';
        else if (p < 65)
            s += '\x1A';
        else if (p < 90)
            s += char(any(rng));
        else
            s += char('a' + p % 3);
    }
    return s;
}

class MenuCopyBytes : public ::testing::Test {
  protected:
    void Start(std::vector<std::string> options = {}) {
        options.insert(options.begin(), {"--drive", "C=" + dir.string()});
        std::string error;
        ASSERT_TRUE(host::StartForTest(options, error)) << error;
    }
    support::TempDir scratch{"menucopy"};
    fs::path dir = scratch.path;
};

TEST_F(MenuCopyBytes, EverySourceArrivesUnchanged) {
    Start();
    std::vector<std::string> sources = {
        "",
        "ECHO A\nECHO B\n",                              // line feeds alone: two lines, not one
        std::string(720, 'x'),                           // one line far over 255, no line end
        "ECHO 1\r\n\x1A" "ECHO 2\r\n",                   // what follows a Ctrl-Z
        "LAST LINE WITHOUT END",
        std::string(1023, 'a'), std::string(1024, 'b'), std::string(1025, 'c'),  // around the copy block
        std::string(3 * 1024, '\r') + "\n",
    };
    std::string all;
    for (int c = 0; c < 256; ++c) all += char(c);
    sources.push_back(all);
    std::mt19937 rng(20260304);
    for (int i = 0; i < 300; ++i) sources.push_back(RandomSource(rng));
    for (size_t i = 0; i < sources.size(); ++i) {
        // A longer old destination must not leave its tail behind.
        support::WriteFile(dir / "DST.TXT", std::string(4000, '#'));
        support::WriteFile(dir / "SRC.TXT", sources[i]);
        ASSERT_EQ(CopyTextFile(Dos("C:\\SRC.TXT"), Dos("C:\\DST.TXT")), 0) << i;
        ASSERT_EQ(ReadFile(dir / "DST.TXT"), sources[i]) << "case " << i << ", " << sources[i].size() << " bytes";
        ASSERT_EQ(ReadFile(dir / "SRC.TXT"), sources[i]) << i;
    }
}

// A missing source fails before anything is created; the number comes back
// instead of a stop.
TEST_F(MenuCopyBytes, FailuresComeBackAsNumbers) {
    Start();
    EXPECT_EQ(CopyTextFile(Dos("C:\\NONE.TXT"), Dos("C:\\DST.TXT")), 2);
    EXPECT_FALSE(fs::exists(dir / "DST.TXT"));
    support::WriteFile(dir / "SRC.TXT", "x\r\n");
    EXPECT_EQ(CopyTextFile(Dos("C:\\SRC.TXT"), Dos("C:\\NODIR\\DST.TXT")), 3);
}

// A disk that takes only part of the second block (DOS reports that as
// success with fewer bytes), and a write refused in it: each comes back as its
// number, and the destination holds no more than a start of the source.
TEST_F(MenuCopyBytes, RefusedAndShortWritesComeBackAsNumbers) {
    struct Case {
        std::vector<std::string> options;
        u16 error;
    };
    const std::string bytes = std::string(1500, 'a') + "\n" + std::string(1500, 'b');
    support::WriteFile(dir / "SRC.TXT", bytes);
    for (const Case& c : {Case{{"--disk-free", "C=1300"}, 101}, Case{{"--fail", "write:C:\\DST.TXT:29:1200"}, 29}}) {
        SCOPED_TRACE(c.error);
        fs::remove(dir / "DST.TXT");
        Start(c.options);
        EXPECT_EQ(CopyTextFile(Dos("C:\\SRC.TXT"), Dos("C:\\DST.TXT")), c.error);
        const std::string part = ReadFile(dir / "DST.TXT");
        EXPECT_GE(part.size(), 1024u);
        EXPECT_LT(part.size(), bytes.size());
        EXPECT_EQ(part, bytes.substr(0, part.size()));
    }
    // The refusal was the file's, not the copy's: another destination works.
    EXPECT_EQ(CopyTextFile(Dos("C:\\SRC.TXT"), Dos("C:\\OUT.TXT")), 0);
}

}  // namespace
