// Parsing of the machine options. Everything is checked before the program
// starts, so a bad option never leaves a half-run program behind.
#include "platform/host/machine_options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "platform/host/cp437.h"
#include "platform/host/devices.h"

namespace host {

namespace {

// Takes plain decimal digits only: no sign, blank or empty text. The limit of 19 characters lets
// the loop run without an overflow check, since 9999999999999999999 still fits in 64 bits. value
// is written only on success.
bool Unsigned(const std::string& s, uint64_t max, uint64_t& value) {
    if (s.empty() || s.size() > 19) return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + uint64_t(c - '0');
    }
    if (v > max) return false;
    value = v;
    return true;
}

// "X=REST" with a drive letter X; the letter in capitals.
bool DriveAndValue(const std::string& s, char& drive, std::string& rest) {
    // At least three characters, so "C=" with nothing after it is refused and rest is never empty
    // on success.
    if (s.size() < 3 || s[1] != '=') return false;
    char d = s[0];
    if (d >= 'a' && d <= 'z') d = char(d - 32);
    if (d < 'A' || d > 'Z') return false;
    drive = d;
    rest = s.substr(2);
    return true;
}

// The shape is matched first, then the ranges; seconds is left alone unless both hold.
bool ParseClock(const std::string& s, int64_t& seconds) {
    // YYYY-MM-DD HH:MM:SS, every digit in its place.
    static const char shape[] = "dddd-dd-dd dd:dd:dd";
    // sizeof counts the closing zero of shape, hence the minus one: 19 characters. With the length
    // settled, the loop and the fixed positions in num stay inside the string.
    if (s.size() != sizeof shape - 1) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool digit = s[i] >= '0' && s[i] <= '9';
        if (shape[i] == 'd' ? !digit : s[i] != shape[i]) return false;
    }
    // atoi needs no error check here because the shape test has already proved these characters to
    // be digits. It reads decimal, so "08" is 8.
    auto num = [&](size_t at, size_t n) { return std::atoi(s.substr(at, n).c_str()); };
    int year = num(0, 4), month = num(5, 2), day = num(8, 2), hour = num(11, 2), minute = num(14, 2),
        second = num(17, 2);
    // The years DOS's date functions can hold.
    if (year < 1980 || year > 2099 || !ValidDate(year, month, day)) return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    seconds = LocalSeconds(year, month, day, hour, minute, second);
    return true;
}

// stat follows symbolic links, so a link to a directory counts as one; a path that cannot be
// examined gives false.
bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Works directly on the caller's options and error text, so values stored before a bad option
// remain in o after a failure.
struct Parser {
    MachineOptions& o;
    std::string& error;

    // Returns false in every case, so that a check can report and leave in one statement.
    bool Fail(const std::string& option, const std::string& why) {
        error = option + ": " + why;
        return false;
    }

    // Stores one value option. A name that matches no branch falls through to true with nothing
    // stored, so the caller checks names against valueOptions first. Repeating an option adds to
    // the list ones, is refused for --drive with the same letter and for --power-off, and
    // otherwise replaces the earlier value.
    bool Apply(const std::string& name, const std::string& v) {
        uint64_t n;
        char drive;
        std::string rest;
        if (name == "--drive") {
            if (!DriveAndValue(v, drive, rest)) return Fail(name, "expected X=DIR, got '" + v + "'");
            if (!IsDirectory(rest)) return Fail(name, "not a directory: " + rest);
            // DriveAndValue has already raised the letter, so "c=" and "C=" clash here.
            for (auto& d : o.drives)
                if (d.first == drive) return Fail(name, std::string("drive ") + drive + ": given twice");
            o.drives.push_back({drive, rest});
        } else if (name == "--program") {
            if (v.empty()) return Fail(name, "empty path");
            Utf8ToCp437(v, o.programPath);
        } else if (name == "--script") {
            o.script = v;
        } else if (name == "--clock") {
            if (!ParseClock(v, o.clockSeconds)) return Fail(name, "expected \"YYYY-MM-DD HH:MM:SS\" (1980-2099), got '" + v + "'");
            o.clockSet = true;
        } else if (name == "--heap") {
            // The upper limit is the largest 32-bit value, which makes the narrowing below
            // lossless.
            if (!Unsigned(v, 0xFFFFFFFFu, n)) return Fail(name, "not a byte count: '" + v + "'");
            o.heap = uint32_t(n);
        } else if (name == "--cursor") {
            size_t comma = v.find(',');
            uint64_t row, col;
            // The order matters: row and col have no value until their Unsigned call succeeds, so
            // the range tests come last. "25,80" passes, "0,5" fails on row < 1, and "1,2,3" fails
            // because "2,3" is not all digits.
            if (comma == std::string::npos || !Unsigned(v.substr(0, comma), 25, row) ||
                !Unsigned(v.substr(comma + 1), 80, col) || row < 1 || col < 1)
                return Fail(name, "expected ROW,COL within 1..25,1..80, got '" + v + "'");
            o.cursorRow = int(row);
            o.cursorColumn = int(col);
        } else if (name == "--screen-attr") {
            char* end = nullptr;
            long a = std::strtol(v.c_str(), &end, 16);
            // Two characters at most keep the number within 00..FF, so the cast to a byte loses
            // nothing. The *end test refuses text that is not hex to its end, such as "7G"; the
            // sign tests refuse "+7", which strtol would accept.
            if (v.empty() || v.size() > 2 || *end || a < 0 || v[0] == '-' || v[0] == '+')
                return Fail(name, "expected one hex byte, got '" + v + "'");
            o.screenAttr = uint8_t(a);
        } else if (name == "--adapter") {
            if (v != "vga" && v != "ega" && v != "none") return Fail(name, "expected vga, ega or none, got '" + v + "'");
            o.adapter = v;
        } else if (name == "--attrib") {
            // Splits at the last '=', so the path may itself contain one. The part after it may be
            // empty, and its letters are not examined here.
            size_t eq = v.rfind('=');
            if (eq == std::string::npos || eq == 0) return Fail(name, "expected DOSPATH=RHSA, got '" + v + "'");
            o.attribs.push_back({v.substr(0, eq), v.substr(eq + 1)});
        } else if (name == "--max-time") {
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // strtod also accepts signs, leading blanks, "inf" and "nan"; requiring a digit first
            // shuts these out. The limit of 1e9 seconds gives at most 1e15 microseconds, well
            // inside int64_t. "0.5" becomes 500000.
            if (v.empty() || *end || !std::isfinite(s) || s < 0 || s > 1e9 || !(v[0] >= '0' && v[0] <= '9'))
                return Fail(name, "expected seconds, got '" + v + "'");
            o.maxTimeMicros = int64_t(std::llround(s * 1e6));
        } else if (name == "--text-dump") {
            o.textDump = v;
        } else if (name == "--screenshot") {
            o.screenshot = v;
        } else if (name == "--log") {
            o.log = v;
        } else if (name == "--disk-free") {
            // The limit is the largest signed 64-bit number, 9223372036854775807, which has
            // exactly the 19 digits Unsigned allows.
            if (!DriveAndValue(v, drive, rest) || !Unsigned(rest, ~uint64_t(0) >> 1, n))
                return Fail(name, "expected X=BYTES, got '" + v + "'");
            o.diskFree.push_back({drive, n});
        } else if (name == "--fail") {
            o.faults.push_back(v);
        } else if (name == "--fail-once") {
            o.faultsOnce.push_back(v);
        } else if (name == "--power-off") {
            if (!o.powerOff.empty()) return Fail(name, "given twice");
            // An empty powerOff stands for "none", and the test for a second use relies on that,
            // so an empty value cannot be stored.
            if (v.empty()) return Fail(name, "expected OP:PATTERN[:N]");
            o.powerOff = v;
        } else if (name == "--ica") {
            if (v.empty()) return Fail(name, "expected a file");
            o.ica = v;
        } else if (name == "--boot-drive") {
            // Empty text becomes 0, which fails the letter test below without v[0] being read. "c"
            // and "C:" both give 'C'; "C:\" is too long.
            const char d = v.empty() ? 0 : char(v[0] >= 'a' && v[0] <= 'z' ? v[0] - 32 : v[0]);
            if (d < 'A' || d > 'Z' || v.size() > 2 || (v.size() == 2 && v[1] != ':'))
                return Fail(name, "expected a drive letter, got '" + v + "'");
            o.bootDrive = d;
        }
        return true;
    }
};

// A flag needs an entry here and its own line in ParseMachineOptions; with the entry alone it
// would be accepted and do nothing.
const char* const flagOptions[] = {"--headless", "--no-mouse", "--no-fpu", "--help"};
// Each name here needs a branch in Apply as well, or its value would be taken and dropped.
const char* const valueOptions[] = {"--drive",   "--program",   "--script",    "--clock",    "--heap",
                                    "--cursor",  "--screen-attr", "--adapter", "--attrib",   "--max-time",
                                    "--text-dump", "--screenshot", "--log",    "--disk-free", "--fail", "--fail-once",
                                    "--power-off", "--boot-drive", "--ica"};

}  // namespace

// Options are applied in the order given while other words are set aside; defaults that depend on
// what was given are filled in after the loop.
bool ParseMachineOptions(const std::vector<std::string>& args, const std::string& programName, MachineOptions& o,
                         std::string& error) {
    // Starts from the defaults, so nothing from an earlier parse survives in o.
    o = MachineOptions();
    Parser p{o, error};
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Words with a single dash or a slash belong to the program. A bare "--" counts as an
        // option and is refused as unknown.
        if (a.compare(0, 2, "--") != 0) {
            words.push_back(a);
            continue;
        }
        // The first '=' ends the name, so "--drive=C=/tmp" gives "--drive" and the value "C=/tmp".
        size_t eq = a.find('=');
        std::string name = a.substr(0, eq);
        bool flag = false;
        for (const char* f : flagOptions) flag = flag || name == f;
        if (flag) {
            if (eq != std::string::npos) return p.Fail(name, "takes no value");
            if (name == "--headless") o.headless = true;
            if (name == "--no-mouse") o.noMouse = true;
            if (name == "--no-fpu") o.noFpu = true;
            if (name == "--help") o.help = true;
            continue;
        }
        bool known = false;
        for (const char* v : valueOptions) known = known || name == v;
        if (!known) return p.Fail(name, "unknown machine option (see --help)");
        std::string value;
        if (eq != std::string::npos) {
            value = a.substr(eq + 1);
        } else {
            if (i + 1 >= args.size()) return p.Fail(name, "needs a value");
            // The next argument is taken whatever it looks like: "--log --help" logs to a file
            // named "--help". "--log=" passes an empty value instead of taking the next word.
            value = args[++i];
        }
        if (!p.Apply(name, value)) return false;
    }
    // Has to wait for the whole loop, since a --drive for C may stand anywhere among the
    // arguments.
    bool haveC = false;
    for (auto& d : o.drives) haveC = haveC || d.first == 'C';
    if (!haveC) {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return p.Fail("--drive", "no current directory for C:");
        o.drives.insert(o.drives.begin(), {'C', cwd});
    }
    // Apply refuses an empty --program. For a programName of "mirsant" the default is
    // C:\MIRSANT.EXE; only a to z are raised, other bytes pass unchanged.
    if (o.programPath.empty()) {
        std::string upper;
        for (char c : programName) upper += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
        Utf8ToCp437("C:\\" + upper + ".EXE", o.programPath);
    }
    // Joining loses the borders between arguments: "a" and "b c" become "a b c", a single tail as
    // DOS passes it.
    std::string line;
    for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
    Utf8ToCp437(line, o.commandLine);
    return true;
}

// The defaults in brackets repeat the initial values in MachineOptions and must change with them;
// 600 seconds is maxTimeMicros there.
const char* MachineOptionsHelp() {
    return "  --drive X=DIR          mount host directory DIR as drive X: (repeatable; C= the current directory)\n"
           "  --program PATH         the program's own DOS path (C:\\NAME.EXE)\n"
           "  --headless             no terminal or window: virtual clock, input only from --script\n"
           "  --script FILE          scripted input\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"  start of the clock (the host's local time)\n"
           "  --no-mouse             no mouse driver installed\n"
           "  --no-fpu               no floating-point unit (a 386 without a 387, a 486SX)\n"
           "  --heap BYTES           the program's largest free memory block (400000)\n"
           "  --cursor ROW,COL       the text cursor at start (1,1)\n"
           "  --screen-attr HEX      the attribute of every text cell at start (07)\n"
           "  --adapter vga|ega|none the display adapter (vga)\n"
           "  --attrib DOSPATH=RHSA  DOS attributes of a file at start (repeatable)\n"
           "  --max-time SECONDS     headless: stop after this much virtual time, status 124 (600)\n"
           "  --text-dump FILE       write the text screen at exit\n"
           "  --screenshot FILE      write the graphics screen as PNG at exit\n"
           "  --log FILE             machine events, one a line, with the virtual time in ms\n"
           "  --disk-free X=BYTES    free space of drive X:\n"
           "  --fail OP:PATTERN:ERROR[:AFTER]  make a DOS file operation fail (repeatable)\n"
           "  --fail-once OP:PATTERN:ERROR[:N] make only the N-th matching one fail (1; not read or write)\n"
           "  --power-off OP:PATTERN[:N]  stop dead before the N-th matching file operation (* any), status 253\n"
           "  --boot-drive X         the drive DOS was started from (C)\n"
           "  --ica FILE             the BIOS's 16-byte inter-application area (0040h:00F0h): read from\n"
           "                         FILE at start (zeros when missing), written back at the end\n"
           "  --help                 this list and the program's own usage\n";
}

}  // namespace host
