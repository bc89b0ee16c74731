// The shared test library itself: a screenshot compares the same whatever
// its PNG stores, a temporary directory goes away whatever a test left in
// it, and the dump and log readers take the lines they name.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/host_run.h"
#include "tests/support/picture.h"

namespace {

// A 3 x 2 picture with no symmetry, so a flip, a shift or swapped channels show.
const support::Rgb kPixels[2][3] = {{{255, 0, 0}, {0, 128, 0}, {0, 0, 255}},
                                    {{255, 255, 255}, {0, 0, 0}, {17, 34, 51}}};

// Writes kPixels as a PNG of the colour type and bit depth (grey: the red
// channel as the grey value).
bool WritePng(const std::string& path, int colourType, int depth) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, 3, 2, depth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_color> palette;
        if (colourType == PNG_COLOR_TYPE_PALETTE) {
            // Entries in an order of their own, so that index and colour differ.
            for (int y = 1; y >= 0; --y)
                for (int x = 2; x >= 0; --x)
                    palette.push_back({png_byte(kPixels[y][x].r), png_byte(kPixels[y][x].g), png_byte(kPixels[y][x].b)});
            png_set_PLTE(png, info, palette.data(), int(palette.size()));
        }
        png_write_info(png, info);
        for (int y = 0; y < 2; ++y) {
            std::vector<png_byte> row;
            for (int x = 0; x < 3; ++x) {
                const support::Rgb& c = kPixels[y][x];
                if (colourType == PNG_COLOR_TYPE_PALETTE) {
                    row.push_back(png_byte(5 - (y * 3 + x)));
                    continue;
                }
                std::vector<int> channels = {c.r, c.g, c.b};
                if (colourType == PNG_COLOR_TYPE_GRAY) channels = {c.r};
                if (colourType == PNG_COLOR_TYPE_RGB_ALPHA) channels.push_back(255);
                for (int v : channels) {
                    row.push_back(png_byte(v));
                    if (depth == 16) row.push_back(png_byte(v));  // v * 257: strips back to v
                }
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return ok;
}

TEST(SupportPicture, ReadsEveryStorageAsTheSameRgb) {
    support::TempDir dir("support_test");
    const struct {
        const char* name;
        int colourType, depth;
    } stores[] = {{"palette", PNG_COLOR_TYPE_PALETTE, 8},
                  {"rgb", PNG_COLOR_TYPE_RGB, 8},
                  {"rgb16", PNG_COLOR_TYPE_RGB, 16},
                  {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},
                  {"grey", PNG_COLOR_TYPE_GRAY, 8}};
    for (const auto& s : stores) {
        SCOPED_TRACE(s.name);
        const std::string file = dir / (std::string(s.name) + ".png");
        ASSERT_TRUE(WritePng(file, s.colourType, s.depth));
        support::Picture p;
        ASSERT_TRUE(p.Load(file));
        ASSERT_EQ(p.width, 3);
        ASSERT_EQ(p.height, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const support::Rgb& stored = kPixels[y][x];
                const support::Rgb c =
                    s.colourType == PNG_COLOR_TYPE_GRAY ? support::Rgb{stored.r, stored.r, stored.r} : stored;
                EXPECT_EQ(p.At(x, y), c) << x << "," << y;
                EXPECT_EQ(p.Pixel(x, y), uint32_t(c.r << 16 | c.g << 8 | c.b)) << x << "," << y;
            }
        EXPECT_EQ(p.At(3, 0), (support::Rgb{-1, -1, -1})) << "right of the picture";
        EXPECT_EQ(p.At(0, -1), (support::Rgb{-1, -1, -1})) << "above the picture";
    }
}

TEST(SupportPicture, MissingOrBrokenFileLeavesAnEmptyPicture) {
    support::TempDir dir("support_test");
    dir.Write("broken.png", "\x89PNG\r\n\x1a\n not really");
    for (const char* name : {"missing.png", "broken.png"}) {
        support::Picture p;
        p.width = 7;
        EXPECT_FALSE(p.Load(dir / name)) << name;
        EXPECT_EQ(p.width, 0) << name;
        EXPECT_TRUE(p.rgb.empty()) << name;
    }
}

// A picture saved reads back pixel for pixel; an empty one or an unwritable
// place is refused.
TEST(SupportPicture, SavedReadsBackTheSame) {
    support::TempDir dir("support_test");
    support::Picture p;
    p.width = 3;
    p.height = 2;
    for (const auto& row : kPixels)
        for (const support::Rgb& c : row) p.rgb.insert(p.rgb.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)});
    ASSERT_TRUE(p.Save(dir / "saved.png"));
    support::Picture back;
    ASSERT_TRUE(back.Load(dir / "saved.png"));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgb, p.rgb);
    EXPECT_FALSE(support::Picture().Save(dir / "empty.png"));
    EXPECT_FALSE(p.Save(dir / "no/such/dir/saved.png"));
}

TEST(SupportTempDir, GoesAwayWithReadOnlyDirectoriesInside) {
    std::string path;
    {
        support::TempDir dir("support_test");
        path = dir.path;
        dir.Write("LOCKED/DEEP/FILE.TXT", "x");
        ASSERT_EQ(chmod((dir / "LOCKED/DEEP").c_str(), 0500), 0);
        ASSERT_EQ(chmod((dir / "LOCKED").c_str(), 0500), 0);
        EXPECT_EQ(dir.Read("LOCKED/DEEP/FILE.TXT"), "x");
    }
    EXPECT_FALSE(support::Exists(path));
}

TEST(SupportTempDir, EachIsFreshAndCopiesTrees) {
    support::TempDir a("support_test"), b("support_test");
    EXPECT_NE(a.path, b.path);
    a.Write("SUB/ONE.TXT", "1");
    a.Write("TWO.TXT", "22");
    b.CopyTreeIn(a.path);
    EXPECT_EQ(support::Snapshot(b.path), (support::Tree{{"SUB", "<dir>"}, {"SUB/ONE.TXT", "1"}, {"TWO.TXT", "22"}}));
}

// A dump as the machine writes it: row r of characters holds its number
// first, row r of attributes the cells' attribute r, column c at 2c - 1.
std::string MadeUpDump() {
    std::string dump;
    for (int r = 1; r <= 25; ++r) {
        std::string row = "row " + std::to_string(r);
        dump += row + std::string(80 - row.size(), ' ') + "\n";
    }
    dump += "\n";
    char cell[3];
    for (int r = 1; r <= 25; ++r) {
        std::string attrs;
        for (int c = 1; c <= 80; ++c) {
            std::snprintf(cell, sizeof cell, "%02X", (r + c) & 0xFF);
            attrs += cell;
        }
        dump += attrs + "\n";
    }
    return dump;
}

TEST(SupportDump, RowsAndAttributesAreTheirOwnHalves) {
    const std::string dump = MadeUpDump();
    const std::vector<std::string> rows = support::DumpRows(dump), attrs = support::DumpAttrs(dump);
    ASSERT_EQ(rows.size(), 25u);
    ASSERT_EQ(attrs.size(), 25u);
    EXPECT_EQ(support::TrimRight(rows[0]), "row 1");
    EXPECT_EQ(support::TrimmedRows(dump)[24], "row 25");
    EXPECT_EQ(rows[24].size(), 80u) << "DumpRows keeps the blanks";
    EXPECT_EQ(support::DumpAttr(attrs, 1, 1), 2);
    EXPECT_EQ(support::DumpAttr(attrs, 25, 80), 105);
    EXPECT_EQ(support::DumpAttr(attrs, 7, 3), 10);
    EXPECT_TRUE(support::DumpAttrs("only a line\n").empty());
}

TEST(SupportLog, EntriesSplitAtTheFirstBlank) {
    const std::vector<support::LogEntry> e = support::LogEntries("0 video-mode 12\n1500 cursor 06 07\nbroken\n20 exit 3\n");
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].ms, 0);
    EXPECT_EQ(e[0].event, "video-mode 12");
    EXPECT_EQ(e[1].ms, 1500);
    EXPECT_EQ(e[1].event, "cursor 06 07");
    EXPECT_EQ(e[2].ms, 20);
    EXPECT_EQ(e[2].event, "exit 3");
}

// A stand-in for a host program: a shell script in dir that ignores the
// machine options it is given.
std::string StandIn(const support::TempDir& dir, const std::string& body) {
    const std::string file = dir / "standin.sh";
    dir.Write("standin.sh", "#!/bin/sh\n" + body);
    chmod(file.c_str(), 0755);
    return file;
}

// Whether a process is gone (or only a zombie waiting for its parent),
// looked at for up to ten seconds.
bool ProcessEnds(pid_t pid) {
    for (int i = 0; i < 200; ++i) {
        const std::string stat = support::ReadFile("/proc/" + std::to_string(pid) + "/stat");
        const size_t paren = stat.rfind(')');
        if (paren == std::string::npos || stat.compare(paren, 3, ") Z") == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The run starts in its own directory with stdout and stderr in the
// output; a program that cannot be started says so.
TEST(SupportRun, StartsInItsDirectoryWithBothOutputsCaptured) {
    support::TempDir dir("support_test");
    support::HostRun run(StandIn(dir, "pwd\necho to stderr >&2\necho x > made-here\n"), dir.path);
    run.captureOutput = true;
    const support::HostResult done = support::RunHeadless(run);
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.output, support::fs::canonical(dir.path).string() + "\nto stderr\n");
    EXPECT_EQ(dir.Read("made-here"), "x\n");

    run.program = dir / "missing";
    const support::HostResult missing = support::RunHeadless(run);
    EXPECT_EQ(missing.status, 127);
    EXPECT_NE(missing.output.find(run.program), std::string::npos) << missing.output;
}

// A hung run dies of the alarm, and so does what it started, also under
// /usr/bin/time when the peak memory is asked for.
TEST(SupportRun, AHungRunDiesOfTheAlarmWithWhatItStarted) {
    for (const bool measured : {false, true}) {
        SCOPED_TRACE(measured ? "with the peak memory" : "plain");
        support::TempDir dir("support_test");
        support::HostRun run(StandIn(dir, "echo $$ > pid\nexec sleep 60\n"), dir.path);
        run.killAfterSeconds = 1;
        run.measureMemory = measured;
        const support::HostResult done = support::RunHeadless(run);
        EXPECT_TRUE(done.signalled);
        EXPECT_EQ(done.status, 128 + SIGALRM);
        const pid_t sleeper = pid_t(std::atol(dir.Read("pid").c_str()));
        ASSERT_GT(sleeper, 0);
        const bool ended = ProcessEnds(sleeper);
        EXPECT_TRUE(ended) << "the program outlived its run";
        if (!ended) kill(sleeper, SIGKILL);
    }
}

// The peak memory is the program's own, not this process's, which the
// child shares until its exec.
TEST(SupportRun, PeakMemoryIsTheProgramsOwn) {
    if (access("/usr/bin/time", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/time (apt-get install time)";
    std::vector<char> ballast(size_t(256) << 20);
    std::memset(ballast.data(), 1, ballast.size());
    support::TempDir dir("support_test");
    support::HostRun run(StandIn(dir, "exit 3\n"), dir.path);
    run.measureMemory = true;
    const support::HostResult done = support::RunHeadless(run);
    EXPECT_EQ(done.status, 3);
    EXPECT_GT(done.peakRssKb, 0);
    EXPECT_LT(done.peakRssKb, 64 * 1024) << "this process's " << ballast.size() / 1024 << " KB counted";
    EXPECT_EQ(ballast[ballast.size() / 2], 1);
}

// A whole run: the key typed ahead ends WAITKEY with its code, the log and
// dump come back, and a refused machine option is read from the output.
TEST(SupportRun, CollectsStatusDumpLogAndOutput) {
    support::TempDir dir("support_test");
    support::HostRun run("waitkey", dir.path, "key a\n");
    run.maxTime = 10;
    run.quiet = true;
    const support::HostResult done = support::RunHeadless(run);
    EXPECT_FALSE(done.signalled);
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.Rows().size(), 25u);
    EXPECT_EQ(done.Attrs().size(), 25u);
    ASSERT_FALSE(done.Events().empty()) << done.log;
    EXPECT_EQ(done.Events().back().event, "exit 0");

    run.args = {"--heap", "lots"};
    run.quiet = false;
    run.captureOutput = true;
    const support::HostResult refused = support::RunHeadless(run);
    EXPECT_EQ(refused.status, 125);
    EXPECT_NE(refused.output.find("--heap"), std::string::npos) << refused.output;
    EXPECT_EQ(refused.log, "") << "the log of the run before is not read again";
}

}  // namespace
