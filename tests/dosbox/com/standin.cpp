// STANDIN.COM: plays any program a batch file calls, copied under that
// program's name (MIRSANT.COM, MENUFAIL.COM, WARMBOOT.COM ...). Each run adds
// one line to C:\CALLS.TXT, its own name without ".COM" followed by its
// command-line tail ("MENUFAIL 97"), and ends with the first code of the file
// beside it with ".RC" for ".COM" (C:\MIRSANT\MIRSANT.RC: "3 0" gives 3, then
// 0), which it takes out; without one it ends with 0. So a test sees every call
// of a batch file in order, and decides every exit code.
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"

const char programUsage[] = "[ANYTHING]";

namespace {

char buffer[4096];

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

void LogCall(const Text& name) {
    Text calls, tail;
    TextSet(calls, "C:\\CALLS.TXT");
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
    LogCall(name);
    PrcExit(NextCode(codes));
}
