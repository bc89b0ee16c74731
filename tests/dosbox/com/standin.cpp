// STANDIN.COM: plays any program a batch file calls, copied under that
// program's name (MIRSANT.COM, MENUFAIL.COM, WARMBOOT.COM ...). Each run adds
// one line to CALLS.TXT in the root of its own drive (C:\CALLS.TXT), its own
// name without ".COM" followed by its command-line tail ("MENUFAIL 97"), and,
// when there is a STAMPS.TXT beside it, the PIT clocks since the last stand-in
// ended (the time a batch file takes between two programs), and ends with the
// first code of the file
// beside it with ".RC" for ".COM" (C:\MIRSANT\MIRSANT.RC: "3 0" gives 3, then
// 0), which it takes out; without one it ends with 0. So a test sees every call
// of a batch file in order, and decides every exit code.
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"
#include "pit_clock.h"

const char programUsage[] = "[ANYTHING]";

namespace {

// Room for the log of a batch file run over every exit code.
char buffer[16384];

// The whole file into buffer; its length, 0 when it cannot be read.
u16 ReadAll(const Text& path) {
    u16 handle, done = 0;
    if (FilOpen(path, DosOpenRead, handle)) return 0;
    if (FilRead(handle, buffer, sizeof buffer, done)) done = 0;
    FilClose(handle);
    return done;
}

void WriteAll(const Text& path, const char* bytes, u16 count) {
    u16 handle, done;
    if (FilCreate(path, 0, handle)) PrcExit(250);
    FilWrite(handle, bytes, count, done);
    FilClose(handle);
}

void LogCall(const Text& drive, const Text& name) {
    Text calls, tail;
    TextCopy(calls, drive);
    TextAppend(calls, "\\CALLS.TXT");
    PrcCommandLine(tail);
    u16 n = ReadAll(calls);
    for (u16 i = 0; i < name.len && n < sizeof buffer; ++i) buffer[n++] = name.ch[i];
    for (u16 i = 0; i < tail.len && n < sizeof buffer; ++i) buffer[n++] = tail.ch[i];
    if (u16(n + 2) <= sizeof buffer) {
        buffer[n++] = '\r';
        buffer[n++] = '\n';
    }
    WriteAll(calls, buffer, n);
}

// The time between two stand-ins, when the run wants it (STAMPS.TXT is
// there): each keeps the clock at its very end in the BIOS's inter-
// application area, so that no file write of its own falls between that and
// the next one's start, which appends its name and the clocks since then
// ("MENUFAIL 7340"; "-" for the first, whose stamp puts the counter in the
// mode whose count, with the BIOS tick, makes one clock).
enum : u16 { KeptSign = 0x5453, IcaSign = 0xF0, IcaClock = 0xF2 };  // "ST"

void Stamp(const Text& drive, const Text& name) {
    const u32 now = Clocks();
    Text stamps;
    TextCopy(stamps, drive);
    TextAppend(stamps, "\\STAMPS.TXT");
    if (FilFindFirst(stamps, DosAttrArchive | DosAttrReadOnly) != 0) return;
    u16 n = ReadAll(stamps);
    Text line;
    TextCopy(line, name);
    TextAppendChar(line, ' ');
    if (n == 0 || FarGet16(BiosDataSeg, IcaSign) != KeptSign) {
        CounterMode(2);
        TextAppendChar(line, '-');
    } else {
        const u32 kept = FarGet16(BiosDataSeg, IcaClock) | u32(FarGet16(BiosDataSeg, IcaClock + 2)) << 16;
        TextAppendUnsigned(line, now - kept);
    }
    TextAppend(line, "\r\n");
    for (u16 i = 0; i < line.len && n < sizeof buffer; ++i) buffer[n++] = line.ch[i];
    WriteAll(stamps, buffer, n);
}

[[noreturn]] void EndStamped(u8 code) {
    const u32 now = Clocks();
    FarSet16(BiosDataSeg, IcaSign, KeptSign);
    FarSet16(BiosDataSeg, IcaClock, u16(now));
    FarSet16(BiosDataSeg, IcaClock + 2, u16(now >> 16));
    PrcExit(code);
}

// The first number of the code file, which keeps the rest.
u8 NextCode(const Text& codes) {
    const u16 n = ReadAll(codes);
    u16 i = 0;
    while (i < n && (buffer[i] < '0' || buffer[i] > '9')) ++i;
    if (i == n) return 0;
    u16 code = 0;
    while (i < n && buffer[i] >= '0' && buffer[i] <= '9') code = u16(code * 10 + (buffer[i++] - '0'));
    WriteAll(codes, buffer + i, u16(n - i));
    return u8(code);
}

}  // namespace

void ProgramMain() {
    Text path, name, codes;
    PrcProgramPath(path);
    u16 slash = 0, dot = path.len;
    for (u16 i = 0; i < path.len; ++i) {
        if (path.ch[i] == '\\') slash = u16(i + 1);
        if (path.ch[i] == '.') dot = i;
    }
    TextClear(name);
    for (u16 i = slash; i < dot; ++i) TextAppendChar(name, path.ch[i]);
    TextCopy(codes, path);
    TextCut(codes, dot);
    TextAppend(codes, ".RC");
    TextCut(path, 2);  // "C:"
    Stamp(path, name);
    LogCall(path, name);
    EndStamped(NextCode(codes));
}
