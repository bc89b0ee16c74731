// Parser of the --script language.
#include "platform/host/script.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/host/cp437.h"

namespace host {

namespace {

// In microseconds, the unit of ScriptEvent::atMicros.
const uint64_t clickMicros = 50000;

// The code holds the scan code in the high byte and the character in the low one: Enter is scan
// 1Ch with character 0Dh. Keys that type nothing have a low byte of 0, as F1 with 3B00h.
struct NamedKey {
    const char* name;
    uint16_t code;
};

const NamedKey namedKeys[] = {
    {"Enter", 0x1C0D}, {"Esc", 0x011B},     {"Space", 0x3920},  {"Tab", 0x0F09},
    {"Backspace", 0x0E08}, {"Up", 0x4800},  {"Down", 0x5000},   {"Left", 0x4B00},
    {"Right", 0x4D00}, {"Home", 0x4700},    {"End", 0x4F00},    {"PgUp", 0x4900},
    {"PgDn", 0x5100},  {"Ins", 0x5200},     {"Del", 0x5300},
    {"F1", 0x3B00},    {"F2", 0x3C00},      {"F3", 0x3D00},     {"F4", 0x3E00},
    {"F5", 0x3F00},    {"F6", 0x4000},      {"F7", 0x4100},     {"F8", 0x4200},
    {"F9", 0x4300},    {"F10", 0x4400},     {"F11", 0x8500},    {"F12", 0x8600},
    {"Alt+F1", 0x6800}, {"Alt+F2", 0x6900}, {"Alt+F3", 0x6A00}, {"Alt+F4", 0x6B00},
    {"Alt+F5", 0x6C00}, {"Alt+F6", 0x6D00}, {"Alt+F7", 0x6E00}, {"Alt+F8", 0x6F00},
    {"Alt+F9", 0x7000}, {"Alt+F10", 0x7100}, {"Alt+F11", 0x8B00}, {"Alt+F12", 0x8C00},
};

// Ignores case. The length test comes first because strncasecmp stops after a.size() characters:
// without it "F1" would also match "F10".
bool SameName(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

// Strips the carriage return too, which std::getline leaves on lines that end in CR LF. Text of
// nothing but blanks gives an empty string.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Decimal digits with an optional minus; value is left alone on failure.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& value) {
    // At most 18 characters keep v within a long long, so the range test below sees a number that
    // has not overflowed.
    if (s.empty() || s.size() > 18) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    if (s[0] == '-') v = -v;
    if (v < lo || v > hi) return false;
    value = v;
    return true;
}

// One or two hex digits of either case, or -1: "1C" gives 1 * 16 + 12 = 28.
int HexDigits(const std::string& s) {
    if (s.empty() || s.size() > 2) return -1;
    int v = 0;
    for (char c : s) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// The BIOS code a typed character gives; false when CP437 has no such character.
bool CharKey(const std::string& utf8, uint16_t& code) {
    std::string cp;
    if (!Utf8ToCp437(utf8, cp) || cp.size() != 1) return false;
    uint8_t ch = uint8_t(cp[0]);
    // 'a' is character 61h on scan code 1Eh, so the code is 1E61h. A character that no key types
    // still succeeds, with scan code 0.
    code = uint16_t(ScanCodeOf(ch) << 8 | ch);
    return true;
}

// Tries Ctrl+Break, then the named keys, then CHAR:SCAN, and last a single typed character. Names
// must come before the last step, which accepts exactly one character.
bool ParseKey(const std::string& arg, ScriptCommand& c, std::string& error) {
    c.kind = ScriptCommand::Keys;
    if (SameName(arg, "Ctrl+Break")) {
        c.kind = ScriptCommand::Break;
        return true;
    }
    for (const NamedKey& k : namedKeys) {
        if (SameName(arg, k.name)) {
            c.keys.push_back(k.code);
            return true;
        }
    }
    size_t colon = arg.find(':');
    // The size test lets a lone ":" fall through and count as the typed character.
    if (colon != std::string::npos && arg.size() > 1) {
        int ch = HexDigits(arg.substr(0, colon)), scan = HexDigits(arg.substr(colon + 1));
        if (ch < 0 || scan < 0) {
            error = "key CHAR:SCAN needs two hex bytes: " + arg;
            return false;
        }
        // The script gives the character first, but the code wants it low: "0D:1C" becomes 1C0Dh,
        // the same as Enter.
        c.keys.push_back(uint16_t(scan << 8 | ch));
        return true;
    }
    size_t pos = 0;
    uint16_t code;
    if (!arg.empty() && NextUtf8(arg, pos) >= 0 && pos == arg.size() && CharKey(arg, code)) {
        c.keys.push_back(code);
        return true;
    }
    error = "unknown key: " + arg;
    return false;
}

// The index in names is the bit number MouseButton takes, so the order of the names matters.
bool ParseButton(const std::string& arg, int& bit) {
    static const char* const names[] = {"left", "right", "middle"};
    for (int i = 0; i < 3; ++i)
        if (SameName(arg, names[i])) { bit = i; return true; }
    return false;
}

}  // namespace

// Scan codes of the US layout's keys by the character they type, shifted or
// not; the German letters where a German keyboard has them.
uint8_t ScanCodeOf(uint8_t ch) {
    // Each row is the scan code, then the plain and the shifted character: '!' is found in the
    // first row and gives 02h. The literals are split so that the hex escape does not swallow a
    // following digit. Space is doubled to fill both places.
    static const char* const rows[] = {
        "\x02" "1!", "\x03" "2@", "\x04" "3#", "\x05" "4$", "\x06" "5%", "\x07" "6^", "\x08" "7&",
        "\x09" "8*", "\x0A" "9(", "\x0B" "0)", "\x0C" "-_", "\x0D" "=+", "\x1A" "[{", "\x1B" "]}",
        "\x27" ";:", "\x28" "'\"", "\x29" "`~", "\x2B" "\\|", "\x33" ",<", "\x34" ".>", "\x35" "/?",
        "\x39" "  ",
    };
    // The index plus 10h is the scan code, and the zeros fill the codes between the letter rows:
    // 'a' at index 14 gives 1Eh, 'z' at index 28 gives 2Ch. Only letters are looked up, so a
    // filler never matches.
    static const char letters[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
    uint8_t lower = (ch >= 'A' && ch <= 'Z') ? uint8_t(ch + 32) : ch;
    if (lower >= 'a' && lower <= 'z') {
        for (int i = 0; i < int(sizeof letters); ++i)
            if (uint8_t(letters[i]) == lower) return uint8_t(0x10 + i);
    }
    for (const char* row : rows)
        if (uint8_t(row[1]) == ch || uint8_t(row[2]) == ch) return uint8_t(row[0]);
    switch (ch) {
        case 0x84: case 0x8E: return 0x28;  // ä Ä
        case 0x94: case 0x99: return 0x27;  // ö Ö
        case 0x81: case 0x9A: return 0x1A;  // ü Ü
        case 0xE1: return 0x0C;             // ß
    }
    return 0;
}

bool ParseScriptLine(const std::string& line, ScriptCommand& c, std::string& error) {
    // Clears what an earlier line left in c, above all keys, which the parsers below append to.
    c = ScriptCommand();
    std::string text = Trim(line);
    if (text.empty() || text[0] == '#') return true;
    size_t space = text.find_first_of(" \t");
    // Without a blank, space is npos and substr takes the whole line as the verb. Verbs must be in
    // lower case, unlike key and button names.
    std::string verb = text.substr(0, space);
    // type keeps its blanks; the other arguments are trimmed.
    std::string raw = space == std::string::npos ? "" : text.substr(space + 1);
    std::string arg = Trim(raw);
    long long v1, v2;
    if (verb == "wait") {
        if (!ParseInt(arg, 0, 1000000000000LL, v1)) { error = "wait needs milliseconds: " + arg; return false; }
        c.kind = ScriptCommand::Wait;
        c.ms = uint64_t(v1);
        return true;
    }
    if (verb == "key") {
        if (arg.empty()) { error = "key needs a key"; return false; }
        return ParseKey(arg, c, error);
    }
    if (verb == "type") {
        if (raw.empty()) { error = "type needs text"; return false; }
        c.kind = ScriptCommand::Keys;
        // NextUtf8 moves pos past one character, and start remembers where it began. All the keys
        // go into one command and so share one time.
        for (size_t pos = 0; pos < raw.size();) {
            size_t start = pos;
            uint16_t code;
            // Codes below 20h are refused, so a tab within the text is an error; the key command
            // can send it as Tab.
            if (NextUtf8(raw, pos) < 0 || !CharKey(raw.substr(start, pos - start), code) || (code & 0xFF) < 0x20) {
                error = "type: no such character in code page 437: " + raw.substr(start, pos - start);
                return false;
            }
            c.keys.push_back(code);
        }
        return true;
    }
    if (verb == "mouse") {
        size_t sep = arg.find_first_of(" \t");
        // A missing Y becomes an empty string, which ParseInt refuses. A third word stays in ys
        // and fails there too, because a blank is not a digit.
        std::string xs = arg.substr(0, sep), ys = sep == std::string::npos ? "" : Trim(arg.substr(sep));
        if (!ParseInt(xs, -32768, 32767, v1) || !ParseInt(ys, -32768, 32767, v2)) {
            error = "mouse needs X Y: " + arg;
            return false;
        }
        c.kind = ScriptCommand::Mouse;
        c.x = int(v1);
        c.y = int(v2);
        return true;
    }
    if (verb == "press" || verb == "release" || verb == "click") {
        if (!ParseButton(arg, c.button)) { error = verb + " needs left, right or middle: " + arg; return false; }
        c.kind = verb == "press" ? ScriptCommand::Press : verb == "release" ? ScriptCommand::Release : ScriptCommand::Click;
        return true;
    }
    if (verb == "screenshot" || verb == "textdump") {
        if (arg.empty()) { error = verb + " needs a file name"; return false; }
        c.kind = verb == "screenshot" ? ScriptCommand::Screenshot : ScriptCommand::TextDump;
        c.file = arg;
        return true;
    }
    error = "unknown command: " + verb;
    return false;
}

// Keeps a running time in at, which only waits and clicks advance, so events come out in time
// order. After a failure, events still holds the commands before the bad line.
bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& events,
                 std::string& error) {
    events.clear();
    uint64_t at = 0;
    std::istringstream in(text);
    std::string line;
    // Counts blank and comment lines too, so the number in an error is the line's place in the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        ScriptCommand c;
        std::string why;
        if (!ParseScriptLine(line, c, why)) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        switch (c.kind) {
            case ScriptCommand::Nothing: break;
            // A wait adds no event, it only moves the time of what follows.
            case ScriptCommand::Wait: at += c.ms * 1000; break;
            case ScriptCommand::Click: {
                ScriptCommand press = c, release = c;
                press.kind = ScriptCommand::Press;
                release.kind = ScriptCommand::Release;
                events.push_back({at, press});
                // The next command starts at the release, not at the press: "wait 100", "click
                // left", "key Enter" gives a press at 100000 and both the release and Enter at
                // 150000, in that order.
                at += clickMicros;
                events.push_back({at, release});
                break;
            }
            default: events.push_back({at, c}); break;
        }
    }
    return true;
}

// The path also serves as the name in front of parse errors. An empty file is valid and gives no
// events.
bool LoadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    return ParseScript(all.str(), path, events, error);
}

}  // namespace host
