// The switch's copy against the line reader of the data files: for many
// sources mixing carriage returns, line feeds, Ctrl-Z and long lines, the copy
// must hold exactly the reader's lines, each ending in carriage return and
// line feed.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "menu/data/config_switch.h"
#include "menu/data/line_reader.h"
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

// What the reader makes of the file, written back with CR LF line ends.
std::string ReadBack(const Text& path) {
    static LineReader reader;
    static Text line;
    std::string out;
    LineOpen(reader, path);
    while (!LineAtEnd(reader)) {
        LineRead(reader, line);
        out.append(line.ch, line.len);
        out += "\r\n";
    }
    LineClose(reader);
    return out;
}

std::string RandomSource(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 700), pick(0, 299);
    std::string s;
    const int n = length(rng);
    while (int(s.size()) < n) {
        const int p = pick(rng);
        if (p < 6)
            s += std::string(250 + p * 2, 'L');  // around the 255 limit
        else if (p < 30)
            s += "\r\n";
        else if (p < 40)
            s += '\r';
        else if (p < 50)
            s += '\n';
        else if (p == 50)
            s += '\x1A';
        else
            s += char('a' + p % 3);
    }
    return s;
}

TEST(MenuCopyLines, AgreesWithTheLineReader) {
    support::TempDir scratch("menucopy");
    const fs::path dir = scratch.path;
    std::string error;
    ASSERT_TRUE(host::StartForTest({"--drive", "C=" + dir.string()}, error)) << error;
    std::mt19937 rng(20260304);
    const Text source = Dos("C:\\SRC.TXT"), destination = Dos("C:\\DST.TXT");
    for (int i = 0; i < 400; ++i) {
        const std::string bytes = RandomSource(rng);
        support::WriteFile(dir / "SRC.TXT", bytes);
        ASSERT_EQ(CopyTextFile(source, destination), 0) << i;
        const std::string copied = ReadFile(dir / "DST.TXT");
        ASSERT_EQ(copied, ReadBack(source)) << "case " << i << ", source of " << bytes.size() << " bytes";
        ASSERT_EQ(copied.find('\x1A'), std::string::npos);
    }
}

// A missing source fails before anything is created; the number comes back
// instead of a stop.
TEST(MenuCopyLines, FailuresComeBackAsNumbers) {
    support::TempDir scratch("menucopy");
    const fs::path dir = scratch.path;
    std::string error;
    ASSERT_TRUE(host::StartForTest({"--drive", "C=" + dir.string()}, error)) << error;
    EXPECT_EQ(CopyTextFile(Dos("C:\\NONE.TXT"), Dos("C:\\DST.TXT")), 2);
    EXPECT_FALSE(fs::exists(dir / "DST.TXT"));
    support::WriteFile(dir / "SRC.TXT", "x\r\n");
    EXPECT_EQ(CopyTextFile(Dos("C:\\SRC.TXT"), Dos("C:\\NODIR\\DST.TXT")), 3);
}

// A write refused once the output buffer is full, with the rest of the read
// block all line ends (each doubled into carriage return and line feed): the
// failure comes back as its number and nothing more is gathered, so the
// buffer is not overrun (the sanitizer build sees an overrun at once). The
// next copy works again.
TEST(MenuCopyLines, RefusedWriteStopsGathering) {
    support::TempDir scratch("menucopy");
    const fs::path dir = scratch.path;
    std::string error;
    ASSERT_TRUE(host::StartForTest({"--drive", "C=" + dir.string(), "--fail", "write:C:\\DST.TXT:29"}, error))
        << error;
    const std::string bytes = std::string(511, 'a') + std::string(1537, '\r');
    support::WriteFile(dir / "SRC.TXT", bytes);
    EXPECT_EQ(CopyTextFile(Dos("C:\\SRC.TXT"), Dos("C:\\DST.TXT")), 29);
    EXPECT_EQ(ReadFile(dir / "DST.TXT"), "");
    EXPECT_EQ(CopyTextFile(Dos("C:\\SRC.TXT"), Dos("C:\\OUT.TXT")), 0);
    EXPECT_EQ(ReadFile(dir / "OUT.TXT"), ReadBack(Dos("C:\\SRC.TXT")));
}

}  // namespace
