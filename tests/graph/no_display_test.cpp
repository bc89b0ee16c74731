// Interactive runs without a display: the real host programs, with DISPLAY,
// WAYLAND_DISPLAY and SDL_VIDEODRIVER removed from their environment.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    // Stays -1 when the shell did not exit normally, a value no exit code can have.
    int status = -1;
    std::string out, err;
};

// stdin from the given shell command (keys typed at the terminal).
Outcome RunWithoutDisplay(const std::string& program, const std::string& arguments, const std::string& input,
                      const fs::path& dir) {
    // The shell reports the status of the last command in the pipeline, so the result is the
    // program's own, or 124 if timeout had to stop it after 60 seconds. The output files land in
    // dir because cd comes first.
    std::string command = "cd \"" + dir.string() + "\" && (" + input +
                          ") | env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 \"" MIRSANT_HOST_BIN "/" +
                          program + "\" " + arguments + " >out.txt 2>err.txt";
    Outcome r;
    int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = support::ReadFile(dir / "out.txt");
    r.err = support::ReadFile(dir / "err.txt");
    return r;
}

}  // namespace

TEST(NoDisplay, MenuStopsAsWithoutAnAdapterAndSaysWhy) {
    support::TempDir scratch("graph_no_display");
    const fs::path dir = scratch.path;
    support::CopyDemo(dir / "C");
    // The single quotes keep the shell from consuming the backslashes of the DOS path. The input
    // command "true" writes nothing, so the program finds its input at the end at once.
    Outcome r = RunWithoutDisplay("mirsant", "--drive C=" + (dir / "C").string() + " --program 'C:\\MIRSANT\\MIRSANT.EXE'",
                              "true", dir);
    EXPECT_EQ(r.status, 97);  // the fatal error's code
    EXPECT_NE(r.err.find("no graphics display"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Fehler bei der Graphikinitialisierung...."), std::string::npos) << r.out;
}

TEST(NoDisplay, TickerStillEndsOnAKeyFromTheTerminal) {
    support::TempDir scratch("graph_no_display");
    const fs::path dir = scratch.path;
    // The key arrives a second after the start and without a line end. Status 0 shows that the
    // program ended by itself and not through the time limit.
    Outcome r = RunWithoutDisplay("notice", "", "sleep 1; printf x", dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("no graphics display"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Beachten Sie bitte die neue Anschrift"), std::string::npos) << r.out;
}
