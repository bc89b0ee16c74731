// The switch's copy against the line reader of the data files: for many
// sources mixing carriage returns, line feeds, Ctrl-Z and long lines, the copy
// must hold exactly the reader's lines, each ending in carriage return and
// line feed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "menu/data/config_switch.h"
#include "menu/data/line_reader.h"
#include "platform/host/machine.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    const fs::path dir = fs::temp_directory_path() / ("menucopy." + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string error;
    ASSERT_TRUE(host::StartForTest({"--drive", "C=" + dir.string()}, error)) << error;
    std::mt19937 rng(20260304);
    const Text source = Dos("C:\\SRC.TXT"), destination = Dos("C:\\DST.TXT");
    for (int i = 0; i < 400; ++i) {
        const std::string bytes = RandomSource(rng);
        {
            std::ofstream out(dir / "SRC.TXT", std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        ASSERT_EQ(CopyTextFile(source, destination), 0) << i;
        const std::string copied = Slurp(dir / "DST.TXT");
        ASSERT_EQ(copied, ReadBack(source)) << "case " << i << ", source of " << bytes.size() << " bytes";
        ASSERT_EQ(copied.find('\x1A'), std::string::npos);
    }
    fs::remove_all(dir);
}

// A missing source fails before anything is created; the number comes back
// instead of a stop.
TEST(MenuCopyLines, FailuresComeBackAsNumbers) {
    const fs::path dir = fs::temp_directory_path() / ("menucopy2." + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string error;
    ASSERT_TRUE(host::StartForTest({"--drive", "C=" + dir.string()}, error)) << error;
    EXPECT_EQ(CopyTextFile(Dos("C:\\NONE.TXT"), Dos("C:\\DST.TXT")), 2);
    EXPECT_FALSE(fs::exists(dir / "DST.TXT"));
    std::ofstream(dir / "SRC.TXT") << "x\r\n";
    EXPECT_EQ(CopyTextFile(Dos("C:\\SRC.TXT"), Dos("C:\\NODIR\\DST.TXT")), 3);
    fs::remove_all(dir);
}

// A write refused once the output buffer is full, with the rest of the read
// block all line ends (each doubled into carriage return and line feed): the
// failure comes back as its number and nothing more is gathered, so the
// buffer is not overrun (the sanitizer build sees an overrun at once). The
// next copy works again.
TEST(MenuCopyLines, RefusedWriteStopsGathering) {
    const fs::path dir = fs::temp_directory_path() / ("menucopy3." + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string error;
    ASSERT_TRUE(host::StartForTest({"--drive", "C=" + dir.string(), "--fail", "write:C:\\DST.TXT:29"}, error))
        << error;
    const std::string bytes = std::string(511, 'a') + std::string(1537, '\r');
    std::ofstream(dir / "SRC.TXT", std::ios::binary) << bytes;
    EXPECT_EQ(CopyTextFile(Dos("C:\\SRC.TXT"), Dos("C:\\DST.TXT")), 29);
    EXPECT_EQ(Slurp(dir / "DST.TXT"), "");
    EXPECT_EQ(CopyTextFile(Dos("C:\\SRC.TXT"), Dos("C:\\OUT.TXT")), 0);
    EXPECT_EQ(Slurp(dir / "OUT.TXT"), ReadBack(Dos("C:\\SRC.TXT")));
    fs::remove_all(dir);
}

}  // namespace
