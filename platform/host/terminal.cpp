// Terminal front end of interactive runs in text mode: the 80x25 screen is
// mirrored with ANSI colours in UTF-8, raw keys become BIOS key codes, xterm
// mouse reports become clicks and Ctrl+C a user break. With stdout not a
// terminal, the final screen is written as plain text at the end.
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/cp437.h"
#include "platform/host/devices.h"
#include "platform/host/script.h"
#include "platform/text_screen.h"

namespace host {

namespace {

const int cells = TxsColumns * TxsRows;

struct Terminal {
    bool started = false;
    bool finished = false;
    bool tty = false;      // stdout is a terminal: mirror the screen
    bool raw = false;      // stdin was put into raw mode
    bool colours = false;  // attributes and cursor to reset at the end
    termios saved{};
    uint16_t shown[cells];
    bool valid = false;    // shown holds what the terminal shows
    int cursorRow = -1, cursorColumn = -1;
    bool cursorVisible = true;
    std::string pending;   // input bytes of an unfinished escape sequence
} term;

void WriteAll(const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = write(STDOUT_FILENO, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

// Only async-signal-safe calls: also run from the signal handler.
void RestoreTerminal() {
    if (term.raw) {
        static const char mouseOff[] = "\033[?1000l\033[?1006l";
        if (write(STDOUT_FILENO, mouseOff, sizeof mouseOff - 1) < 0) {}
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &term.saved);
        term.raw = false;
    }
    if (term.colours) {
        static const char plain[] = "\033[0m\033[?25h";
        if (write(STDOUT_FILENO, plain, sizeof plain - 1) < 0) {}
        term.colours = false;
    }
}

void OnSignal(int sig) {
    RestoreTerminal();
    signal(sig, SIG_DFL);
    raise(sig);
}

// CGA colour order (blue first) to ANSI's (red first).
const int ansiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendColours(std::string& out, uint8_t attribute) {
    int fg = attribute & 15, bg = (attribute >> 4) & 7;
    out += "\033[0;";
    if (attribute & 0x80) out += "5;";
    out += std::to_string(fg >= 8 ? 90 + ansiOf[fg - 8] : 30 + ansiOf[fg]);
    out += ";" + std::to_string(40 + ansiOf[bg]) + "m";
}

void Start() {
    term.started = true;
    term.tty = isatty(STDOUT_FILENO);
    if (!term.tty) return;
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &term.saved) == 0) {
        termios raw = term.saved;
        cfmakeraw(&raw);
        raw.c_oflag |= OPOST | ONLCR;
        term.raw = tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0;
    }
    term.colours = true;
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) signal(sig, OnSignal);
    std::atexit(RestoreTerminal);
    WriteAll(term.raw ? "\033[?1000h\033[?1006h\033[0m\033[2J" : "\033[0m\033[2J");
}

void Draw() {
    std::string out;
    int lastAttr = -1;
    for (int row = 0; row < TxsRows; ++row) {
        int first = -1, last = -1;
        for (int col = 0; col < TxsColumns; ++col) {
            if (!term.valid || TxsGetCell(u16(row * TxsColumns + col)) != term.shown[row * TxsColumns + col]) {
                if (first < 0) first = col;
                last = col;
            }
        }
        if (first < 0) continue;
        out += "\033[" + std::to_string(row + 1) + ";" + std::to_string(first + 1) + "H";
        for (int col = first; col <= last; ++col) {
            uint16_t cell = TxsGetCell(u16(row * TxsColumns + col));
            term.shown[row * TxsColumns + col] = cell;
            if ((cell >> 8) != lastAttr) {
                lastAttr = cell >> 8;
                AppendColours(out, uint8_t(lastAttr));
            }
            AppendCp437AsUtf8(out, uint8_t(cell));
        }
    }
    term.valid = true;
    int row, col;
    bool visible;
    TextCursorState(row, col, visible);
    if (!out.empty() || row != term.cursorRow || col != term.cursorColumn || visible != term.cursorVisible) {
        term.cursorRow = row;
        term.cursorColumn = col;
        term.cursorVisible = visible;
        if (visible) out += "\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H\033[?25h";
        else out += "\033[?25l";
    }
    WriteAll(out);
}

// The function keys of xterm: the number before ~ (or the letter of SS3 P..S).
uint8_t FunctionScan(int number, char final, bool alt) {
    static const int tilde[12] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    int f = -1;
    if (final >= 'P' && final <= 'S') f = final - 'P';
    for (int i = 0; final == '~' && i < 12; ++i)
        if (tilde[i] == number) f = i;
    if (f < 0) return 0;
    if (f >= 10) return uint8_t((alt ? 0x8B : 0x85) + f - 10);
    return uint8_t((alt ? 0x68 : 0x3B) + f);
}

void Mouse(int code, int x, int y, bool press) {
    // Text mode: the driver counts 8 units a character cell.
    MouseMoveTo((x - 1) * 8, (y - 1) * 8);
    if (code & 32 || code & 64) return;  // motion, wheel
    static const int bitOf[3] = {0, 2, 1};
    if ((code & 3) < 3) MouseButton(bitOf[code & 3], press);
}

// One escape sequence at the start of s (after ESC); the bytes it took, or
// 0 when it is not complete yet.
size_t EscapeSequence(const std::string& s) {
    if (s.size() < 2) return 0;
    char kind = s[1];
    if (kind == 'O') {
        if (s.size() < 3) return 0;
        uint8_t scan = FunctionScan(0, s[2], false);
        if (scan) KeyboardPush(uint16_t(scan << 8));
        return 3;
    }
    if (kind != '[') {
        // Alt and a key: the BIOS gives the scan code with character 0.
        std::string cp;
        Utf8ToCp437(s.substr(1, 1), cp);
        uint8_t scan = ScanCodeOf(uint8_t(cp[0]));
        if (scan) KeyboardPush(uint16_t(scan << 8));
        return 2;
    }
    size_t end = 2;
    while (end < s.size() && !(s[end] >= 0x40 && s[end] <= 0x7E)) ++end;
    if (end >= s.size()) return 0;
    std::string params = s.substr(2, end - 2);
    char final = s[end];
    if (!params.empty() && params[0] == '<') {
        int code = 0, x = 0, y = 0;
        if (std::sscanf(params.c_str() + 1, "%d;%d;%d", &code, &x, &y) == 3) Mouse(code, x, y, final == 'M');
        return end + 1;
    }
    int number = std::atoi(params.c_str());
    size_t semi = params.find(';');
    bool alt = semi != std::string::npos && ((std::atoi(params.c_str() + semi + 1) - 1) & 2);
    uint16_t key = 0;
    switch (final) {
        case 'A': key = 0x4800; break;
        case 'B': key = 0x5000; break;
        case 'C': key = 0x4D00; break;
        case 'D': key = 0x4B00; break;
        case 'H': key = 0x4700; break;
        case 'F': key = 0x4F00; break;
        case 'P': case 'Q': case 'R': case 'S': key = uint16_t(FunctionScan(0, final, alt) << 8); break;
        case '~': {
            static const uint16_t editing[7] = {0, 0x4700, 0x5200, 0x5300, 0x4F00, 0x4900, 0x5100};
            key = number >= 1 && number <= 6 ? editing[number] : uint16_t(FunctionScan(number, '~', alt) << 8);
            break;
        }
    }
    if (key) KeyboardPush(key);
    return end + 1;
}

void Key(uint8_t byte, const std::string& utf8) {
    switch (byte) {
        case 3: KeyboardBreak(); return;  // Ctrl+C: the user break
        case 13: case 10: KeyboardPush(0x1C0D); return;
        case 9: KeyboardPush(0x0F09); return;
        case 8: case 127: KeyboardPush(0x0E08); return;
    }
    if (byte < 32) {
        // Ctrl and a letter: the control code with the letter's scan code.
        KeyboardPush(uint16_t(ScanCodeOf(uint8_t('a' + byte - 1)) << 8 | byte));
        return;
    }
    std::string cp;
    Utf8ToCp437(utf8, cp);
    KeyboardPush(uint16_t(ScanCodeOf(uint8_t(cp[0])) << 8 | uint8_t(cp[0])));
}

}  // namespace

void TerminalFeed(const std::string& bytes) {
    std::string& s = term.pending;
    s += bytes;
    size_t pos = 0;
    while (pos < s.size()) {
        uint8_t byte = uint8_t(s[pos]);
        if (byte == 27) {
            if (pos + 1 == s.size()) {  // nothing followed in this read: the Esc key
                KeyboardPush(0x011B);
                ++pos;
                continue;
            }
            size_t used = EscapeSequence(s.substr(pos));
            if (used == 0) break;
            pos += used;
            continue;
        }
        size_t start = pos;
        if (NextUtf8(s, pos) < 0) {
            // A character cut between two reads waits for its rest.
            if (byte >= 0xC0 && s.size() - start < 4) {
                pos = start;
                break;
            }
            continue;
        }
        Key(byte, s.substr(start, pos - start));
    }
    s.erase(0, pos);
}

namespace {

void ReadInput() {
    char buffer[256];
    std::string bytes;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, size_t(n));
    }
    if (!bytes.empty()) TerminalFeed(bytes);
}

bool RowBlank(int row) {
    for (int col = 0; col < TxsColumns; ++col) {
        uint8_t ch = uint8_t(TxsGetCell(u16(row * TxsColumns + col)));
        if (ch != ' ' && ch != 0) return false;
    }
    return true;
}

int LastUsedRow() {
    int last = -1;
    for (int row = 0; row < TxsRows; ++row)
        if (!RowBlank(row)) last = row;
    return last;
}

}  // namespace

void TerminalServe() {
    if (!term.started) Start();
    if (term.raw || !isatty(STDIN_FILENO)) ReadInput();
    if (term.tty) Draw();
}

void TerminalRestore() {
    if (Headless() || term.finished) return;
    term.finished = true;
    if (!term.started) Start();
    if (term.tty) {
        Draw();
        // The shell's prompt goes below what the program wrote.
        int below = LastUsedRow() + 1;
        if (term.cursorRow + 1 > below) below = term.cursorRow + 1;
        if (below > TxsRows) below = TxsRows;
        WriteAll("\033[0m\033[" + std::to_string(below + 1) + ";1H\033[?25h");
        RestoreTerminal();
        return;
    }
    std::string out;
    for (int row = 0, last = LastUsedRow(); row <= last; ++row) {
        std::string line;
        for (int col = 0; col < TxsColumns; ++col)
            AppendCp437AsUtf8(line, uint8_t(TxsGetCell(u16(row * TxsColumns + col))));
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    WriteAll(out);
}

}  // namespace host
