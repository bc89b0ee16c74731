// How fast the menu is on the host build: drawing the whole main screen, one
// question opened and answered "Nein", and a headless run of the real program
// from its start to the main screen shown.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "menu/control/startup.h"
#include "menu/screen/confirm.h"
#include "menu/screen/graphics.h"
#include "menu/screen/main_screen.h"
#include "platform/host/machine.h"
#include "tests/support/files.h"
#include "tests/support/host_run.h"

namespace {

const char* const kProgram = "C:\\MIRSANT\\MIRSANT.EXE";

// The menu in this process on a fresh copy of the demo drive, without a
// mouse, up to its main screen; false when the machine refused the options.
bool OpenMainScreen(const support::TempDir& drive, const std::string& script, benchmark::State& state) {
    support::CopyDemo(drive.path);
    std::vector<std::string> options = {"--drive", "C=" + drive.path, "--program", kProgram, "--no-mouse",
                                        "--max-time", "1000000"};
    if (!script.empty()) {
        drive.Write("BENCH.SCR", script);
        options.insert(options.end(), {"--script", drive / "BENCH.SCR"});
    }
    std::string error;
    if (!host::StartForTest(options, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    ConStart();
    StartUp();
    InitGraphics();
    DrawMainScreen();
    LoadPalette();
    return true;
}

void DrawMainScreenBench(benchmark::State& state) {
    support::TempDir drive("menu_benchmark");
    if (!OpenMainScreen(drive, "", state)) return;
    for (auto _ : state) DrawMainScreen();
}
BENCHMARK(DrawMainScreenBench)->Name("DrawMainScreen")->Unit(benchmark::kMicrosecond);

// The question of the quit command, answered N. Its opening discards waiting
// keys, so the script types one every virtual millisecond: each opening finds
// its answer within a few passes of the loop, and the keys the closing pause
// lets pile up are discarded by the next opening.
constexpr int kQuestions = 2000;

void QuitQuestionBench(benchmark::State& state) {
    support::TempDir drive("menu_benchmark");
    std::string script;
    // The closing pause is 100 ms; the key and drawing calls add less than
    // as much again.
    for (int ms = 0; ms < kQuestions * 200; ++ms) script += "wait 1\nkey n\n";
    if (!OpenMainScreen(drive, script, state)) return;
    const uint64_t start = host::NowMicros();
    for (auto _ : state) ConfirmQuit();
    // The virtual time a question takes, to show how little of it is waiting.
    state.counters["virtual_ms"] = double(host::NowMicros() - start) / 1000.0 / double(state.iterations());
}
BENCHMARK(QuitQuestionBench)->Name("ConfirmQuitAnsweredNo")->Iterations(kQuestions)->Unit(benchmark::kMicrosecond);

// The real program as a process, headless: until the main screen is up (the
// start-up pause ends on the second clock change, under 1.5 s of virtual
// time), then stopped by --max-time.
void HeadlessStartBench(benchmark::State& state) {
    support::TempDir drive("menu_benchmark"), work("menu_benchmark");
    support::CopyDemo(drive.path);
    support::HostRun run("mirsant", work.path);
    run.maxTime = 1.5;
    run.quiet = true;
    run.args = {"--no-mouse", "--drive", "C=" + drive.path, "--program", kProgram, "--clock", "2026-03-04 10:15:00"};
    const support::HostResult first = support::RunHeadless(run);
    if (first.status != 124 || first.log.find(" dac\n") == std::string::npos) {
        state.SkipWithError(("the main screen did not come up: status " + std::to_string(first.status)).c_str());
        return;
    }
    for (auto _ : state) support::RunHeadless(run);
}
BENCHMARK(HeadlessStartBench)->Name("HeadlessStartToMainScreen")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
