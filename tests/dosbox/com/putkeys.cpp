// PUTKEYS.COM: types keys ahead into the BIOS keyboard buffer (INT 16h 05h)
// for the next program of a batch file. Words of the command line: a single
// character is that key; CR, ESC, SPACE and F1..F10 name keys; XXYY in hex is
// scan code XX with character YY. Without words it takes every waiting key
// instead and ends with their number as its exit code.
#include "platform/dos_process.h"
#include "platform/keyboard_bios.h"
#include "platform/program.h"

const char programUsage[] = "KEY...";

namespace {

bool Store(u8 scan, u8 ch) {
    u16 ax = 0x0500;
    u16 cx = u16(scan << 8 | ch);
    asm volatile("int $0x16" : "+a"(ax) : "c"(cx) : "memory", "cc");
    return u8(ax) == 0;  // AL = 1 when the buffer is full
}

bool Same(const char* word, u16 len, const char* name) {
    u16 i = 0;
    for (; i < len && name[i]; ++i)
        if (word[i] != name[i]) return false;
    return i == len && !name[i];
}

u8 Hex(char c) {
    if (c >= '0' && c <= '9') return u8(c - '0');
    if (c >= 'A' && c <= 'F') return u8(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return u8(c - 'a' + 10);
    PrcExit(3);
}

// The key a word names, as scan << 8 | character.
u16 KeyOf(const char* w, u16 len) {
    if (len == 1) return u8(w[0]);
    if (Same(w, len, "CR")) return 0x1C0D;
    if (Same(w, len, "ESC")) return 0x011B;
    if (Same(w, len, "SPACE")) return 0x3920;
    if (w[0] == 'F' && len <= 3) {
        u16 n = u16(w[1] - '0');
        if (len == 3) n = u16(n * 10 + (w[2] - '0'));
        if (n >= 1 && n <= 10) return u16((0x3A + n) << 8);
    }
    if (len == 4) return u16(Hex(w[0]) << 12 | Hex(w[1]) << 8 | Hex(w[2]) << 4 | Hex(w[3]));
    PrcExit(2);
}

u8 DrainKeys() {
    u8 count = 0;
    for (; KbdTest(); ++count) KbdRead();
    return count;
}

}  // namespace

void ProgramMain() {
    Text line;
    PrcCommandLine(line);
    bool any = false;
    for (u16 i = 0; i < line.len; ++i) any = any || line.ch[i] != ' ';
    if (!any) PrcExit(DrainKeys());
    u16 i = 0;
    while (i < line.len) {
        while (i < line.len && line.ch[i] == ' ') ++i;
        u16 start = i;
        while (i < line.len && line.ch[i] != ' ') ++i;
        if (i == start) break;
        u16 key = KeyOf(line.ch + start, u16(i - start));
        if (!Store(u8(key >> 8), u8(key))) PrcExit(1);
    }
}
