// The machine core: options, the virtual clock and its pacing, the script,
// the log and the end of a run.
#include "platform/host/machine.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/host/devices.h"
#include "platform/host/dos_file_reset.h"
#include "platform/host/machine_options.h"
#include "platform/host/script.h"
#include "platform/program.h"

// Unit tests link the machine without a program.
extern void ProgramMain() __attribute__((weak));
// Weak, so its address is null when no program defines it; RunProgram tests that before printing
// the program's part of the help.
extern const char programUsage[] __attribute__((weak));

namespace host {

// The fault injection of the file device may not be linked yet (its weak
// stand-ins do not cover it); then its options are refused.
bool FilesSetDiskFree(char drive, uint64_t bytes, std::string& error) __attribute__((weak));
bool FilesAddFault(const std::string& option, bool once, std::string& error) __attribute__((weak));
bool FilesSetPowerOff(const std::string& option, std::string& error) __attribute__((weak));

namespace {

// The largest 64-bit value, used as "no limit": comparisons with it work like those with a real
// time, so no special case is needed.
const uint64_t never = ~uint64_t(0);
const uint64_t paceSlackMicros = 2000;    // interactive: sleep when this far ahead of real time
const uint64_t serveEveryMicros = 10000;  // interactive: front ends served this often
const uint64_t checkEveryMicros = 1000;   // interactive: real time looked at this often

// All state of one run. SetUp replaces the whole object, so a field added here with a default
// value is reset for each test without further code.
struct Core {
    bool headless = true;
    uint64_t now = 0;       // virtual microseconds since the start
    uint64_t nextDue = 0;   // Charge does nothing more until now reaches it
    uint64_t maxTime = never;
    std::vector<ScriptEvent> script;
    size_t nextEvent = 0;
    bool serving = false;
    bool ending = false;
    FILE* log = nullptr;
    std::string textDump, screenshot;
    // Clock: local seconds since 1970-01-01 at the start, plus microseconds.
    int64_t clockStartSeconds = 0;
    uint32_t clockStartMicros = 0;
    // Interactive pacing.
    std::chrono::steady_clock::time_point realStart;
    uint64_t lastServe = 0;
    // ReadClock's date, kept for the day it was worked out for.
    int64_t dateDay = -1;
    ClockReading date{};
} core;

// Measured on the steady clock, so a change of the host's wall clock during the run cannot make
// time jump or go backwards.
uint64_t RealMicros() {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - core.realStart).count());
}

bool TextMode(int mode) { return mode <= 3 || mode == 7; }

// A graphics mode without a window (no display) still takes its keys from
// the terminal, so that a program waiting for one can end.
void ServeFrontEnds() {
    if (TextMode(VgaCurrentMode()) || !WindowShown()) TerminalServe();
    else WindowServe();
}

// Runs one script command through the same device functions the front ends use. A dump or
// screenshot that cannot be written is reported on stderr and the run goes on.
void RunScriptCommand(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::Keys:
            for (uint16_t key : c.keys) KeyboardPush(key);
            break;
        case ScriptCommand::Break: KeyboardBreak(); break;
        case ScriptCommand::Mouse: MouseMoveTo(c.x, c.y); break;
        case ScriptCommand::Press: MouseButton(c.button, true); break;
        case ScriptCommand::Release: MouseButton(c.button, false); break;
        case ScriptCommand::Screenshot:
            if (!VgaWriteScreenshot(c.file)) std::fprintf(stderr, "machine: cannot write %s\n", c.file.c_str());
            break;
        case ScriptCommand::TextDump:
            if (!TextWriteDump(c.file)) std::fprintf(stderr, "machine: cannot write %s\n", c.file.c_str());
            break;
        default: break;
    }
}

// Takes the real time from the caller and compares it with the last serving, so the front ends get
// their turn at a steady real rate however fast virtual time moves.
void ServeWhenDue(uint64_t real) {
    if (real - core.lastServe < serveEveryMicros) return;
    core.lastServe = real;
    ServeFrontEnds();
}

// Interactive runs: virtual time never lags real time, and when it runs ahead
// (a polling program) the process sleeps instead of spinning a core.
void Pace() {
    uint64_t real = RealMicros();
    // Catches up when the program was slower than real time; now is moved forwards only.
    if (real > core.now) core.now = real;
    while (core.now > real + paceSlackMicros) {
        uint64_t ahead = core.now - real;
        // Sleeps in pieces of at most 10 ms so that input is still served during a long wait. With
        // now at 50000 and real time at 20000 it sleeps about three times 10000, serving in
        // between, until the lead is 2000 or less.
        std::this_thread::sleep_for(std::chrono::microseconds(ahead < serveEveryMicros ? ahead : serveEveryMicros));
        real = RealMicros();
        ServeWhenDue(real);
    }
    ServeWhenDue(real);
}

void Service() {
    if (core.serving) return;
    core.serving = true;
    if (!core.headless) Pace();
    if (core.now >= core.maxTime) {
        core.now = core.maxTime;
        core.serving = false;
        EndRun(StatusMaxTime);
    }
    while (core.nextEvent < core.script.size() && core.script[core.nextEvent].atMicros <= core.now)
        RunScriptCommand(core.script[core.nextEvent++].command);
    uint64_t due = core.maxTime;
    if (core.nextEvent < core.script.size() && core.script[core.nextEvent].atMicros < due)
        due = core.script[core.nextEvent].atMicros;
    if (!core.headless && core.now + checkEveryMicros < due) due = core.now + checkEveryMicros;
    core.nextDue = due;
    core.serving = false;
}

void StartClock(const MachineOptions& o) {
    if (o.clockSet) {
        core.clockStartSeconds = o.clockSeconds;
        core.clockStartMicros = 0;
        return;
    }
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local;
    localtime_r(&ts.tv_sec, &local);
    core.clockStartSeconds = LocalSeconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                          local.tm_min, local.tm_sec);
    core.clockStartMicros = uint32_t(ts.tv_nsec / 1000);
}

// Sets every device up from the options; false with the reason.
bool SetUp(const MachineOptions& o, std::string& error) {
    if (core.log) std::fclose(core.log);
    core = Core();
    core.headless = o.headless;
    core.realStart = std::chrono::steady_clock::now();
    if (o.headless) core.maxTime = uint64_t(o.maxTimeMicros);
    core.textDump = o.textDump;
    core.screenshot = o.screenshot;
    StartClock(o);
    if (!o.script.empty() && !LoadScript(o.script, core.script, error)) return false;
    if (!o.log.empty()) {
        core.log = std::fopen(o.log.c_str(), "w");
        if (!core.log) {
            error = "--log: cannot write " + o.log;
            return false;
        }
        setvbuf(core.log, nullptr, _IOLBF, 0);
    }
    FilesReset();
    for (const auto& d : o.drives)
        if (!FilesMount(d.first, d.second, error)) return false;
    for (const auto& a : o.attribs)
        if (!FilesSetAttrib(a.first, a.second, error)) return false;
    if ((!o.diskFree.empty() && &FilesSetDiskFree == nullptr) || ((!o.faults.empty() || !o.faultsOnce.empty()) && &FilesAddFault == nullptr) ||
        (!o.powerOff.empty() && &FilesSetPowerOff == nullptr)) {
        error = "--disk-free, --fail, --fail-once and --power-off need the file device's fault injection";
        return false;
    }
    for (const auto& f : o.diskFree)
        if (!FilesSetDiskFree(f.first, f.second, error)) return false;
    // In the order given within each option; the passing ones after, so that
    // a lasting fault given for the same call wins.
    for (const auto& f : o.faults)
        if (!FilesAddFault(f, false, error)) return false;
    for (const auto& f : o.faultsOnce)
        if (!FilesAddFault(f, true, error)) return false;
    if (!o.powerOff.empty() && !FilesSetPowerOff(o.powerOff, error)) return false;
    DriveSetBoot(o.bootDrive);
    if (!IcaStart(o.ica, error)) return false;
    KeyboardClear();
    ResetClear();
    MouseInstalled(!o.noMouse);
    FpuInstalled(!o.noFpu);
    MemorySetHeap(o.heap);
    VgaSetAdapter(o.adapter);
    TextScreenStart(o.cursorRow, o.cursorColumn, o.screenAttr);
    ProcessSetCommandLine(o.commandLine);
    ProcessSetProgramPath(o.programPath);
    // What the script does before its first wait is there when the program starts.
    Service();
    return true;
}

std::string BaseName(const char* path) {
    std::string p = path ? path : "";
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace

int RunProgram(int argc, char** argv) {
    std::string name = BaseName(argc > 0 ? argv[0] : "program");
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    MachineOptions o;
    std::string error;
    if (!ParseMachineOptions(args, name, o, error)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return StatusMachineFault;
    }
    if (o.help) {
        std::printf("Usage: %s [machine options] [program parameters]\n\nMachine options:\n%s\n", name.c_str(),
                    MachineOptionsHelp());
        if (&programUsage != nullptr) std::printf("Program:\n%s\n", programUsage);
        return 0;
    }
    if (!SetUp(o, error)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return StatusMachineFault;
    }
    if (&ProgramMain == nullptr) {
        std::fprintf(stderr, "%s: no program linked\n", name.c_str());
        return StatusMachineFault;
    }
    ProgramMain();
    LogEvent("exit 0");
    EndRun(0);
}

bool StartForTest(const std::vector<std::string>& options, std::string& error) {
    MachineOptions o;
    if (!ParseMachineOptions(options, "test", o, error)) return false;
    // Set after parsing, so a test is headless whatever options it passes.
    o.headless = true;
    if (o.maxTimeMicros < 0) o.maxTimeMicros = 0;
    return SetUp(o, error);
}

bool Headless() { return core.headless; }

uint64_t NowMicros() {
    if (!core.headless) {
        uint64_t real = RealMicros();
        if (real > core.now) core.now = real;
    }
    return core.now;
}

// The common path is one addition and one comparison; the work is left to Service and happens only
// when nextDue is reached.
void Charge(uint32_t micros) {
    core.now += micros;
    if (core.now >= core.nextDue) Service();
}

void Advance(uint64_t micros) {
    uint64_t target = core.now + micros;
    // Stops at each due moment on the way, so events run at their own time and not at the end of
    // the wait. From 1000, Advance(5000) with an event at 3000 halts at 3000, runs it, then goes
    // on to 6000. During serving the loop is skipped, since Service would return at once and
    // nextDue would never move.
    while (core.nextDue <= target && !core.serving) {
        if (core.nextDue > core.now) core.now = core.nextDue;
        Service();
    }
    // In an interactive run Service may already have moved time past the target, and it must not
    // be set back.
    if (core.now < target) core.now = target;
}

void LogEvent(const std::string& text) {
    if (!core.log) return;
    std::fprintf(core.log, "%llu %s\n", (unsigned long long)(core.now / 1000), text.c_str());
}

namespace {
EndHook endHook = nullptr;
}

void SetEndHook(EndHook hook) { endHook = hook; }

void EndRun(int status) {
    if (endHook) endHook(status);
    if (core.ending) std::_Exit(status);
    core.ending = true;
    if (!core.textDump.empty() && !TextWriteDump(core.textDump))
        std::fprintf(stderr, "machine: cannot write %s\n", core.textDump.c_str());
    if (!core.screenshot.empty() && !VgaWriteScreenshot(core.screenshot))
        std::fprintf(stderr, "machine: cannot write %s\n", core.screenshot.c_str());
    IcaSave();
    TerminalRestore();
    WindowClose();
    if (core.log) std::fclose(core.log);
    core.log = nullptr;
    std::fflush(stdout);
    std::exit(status);
}

ClockReading ReadClock() {
    // Adding the starting fraction first lets it carry into the seconds. Starting at second 86390
    // plus 500000 us, after 10250000 us the sum is 10750000: second 86400, so day 1, 00:00:00 and
    // 75 hundredths.
    uint64_t micros = NowMicros() + core.clockStartMicros;
    int64_t seconds = core.clockStartSeconds + int64_t(micros / 1000000);
    int64_t day = seconds / 86400;
    // Programs may poll the time constantly, so the date is worked out again only when the day
    // number changes.
    if (day != core.dateDay) {
        core.dateDay = day;
        core.date = DateOfDay(day);
    }
    ClockReading r = core.date;
    int64_t inDay = seconds - day * 86400;
    r.hour = int(inDay / 3600);
    r.minute = int(inDay / 60 % 60);
    r.second = int(inDay % 60);
    r.hundredths = int(micros % 1000000 / 10000);
    return r;
}

}  // namespace host
