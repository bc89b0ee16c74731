// MEMPROBE.COM [/F=BYTES] PROGRAM [PARAMETERS]: runs the program and reports the
// conventional memory it held when it ended (its own block, its environment,
// the blocks it reserved), to the screen and to MEMPROBE.TXT. The menu keeps
// all its reservations to the end, so its figure at exit is its figure while
// it runs. Ends with the program's exit code (254 when it could not start).
// /F=BYTES first takes memory from DOS until no free block is larger, so the
// program starts short of memory.
#include "console/console.h"
#include "platform/dos_file.h"
#include "platform/dos_memory.h"
#include "platform/dos_process.h"
#include "platform/program.h"

const char programUsage[] = "[/F=BYTES] PROGRAM [PARAMETERS]";

extern "C" {
u16 probeExec(const char* path, void* paramBlock);
extern u16 probeProgramParas, probeEnvironmentParas, probeOtherParas, probeOtherBlocks, probeChildPsp;
}

namespace {

struct ExecBlock {
    u16 environment;  // 0: a copy of ours
    u16 tailOff, tailSeg;
    u16 fcb1Off, fcb1Seg;
    u16 fcb2Off, fcb2Seg;
};

u16 OwnSegment() {
    u16 ds;
    asm("movw %%ds, %0" : "=r"(ds));
    return ds;
}

u8 ChildExitCode() {
    u16 ax = 0x4D00;  // 4Dh: return code of the child
    asm volatile("int $0x21" : "+a"(ax) : : "cc");
    return u8(ax);
}

Text report;

void Line(const char* label, u32 value, const char* unit) {
    TextAppend(report, label);
    TextAppendUnsigned(report, value);
    TextAppend(report, unit);
    TextAppend(report, "\r\n");
}

// The start-up code fills the stack (the COM_STACK_BYTES below the block's
// end) with A5h; the lowest byte no longer A5h is the deepest the stack
// reached. The program's block is free again now, but DOS does not clear
// what it frees.
u32 StackUsed() {
    u32 top = u32(probeProgramParas) * 16;
    FarPtr block{probeChildPsp, 0};
    u32 at = top - COM_STACK_BYTES;
    while (at < top && MemGetByte(block, u16(at)) == 0xA5) ++at;
    return top - at;
}

// Bytes of the program file, read through once.
u32 FileSize(const Text& path) {
    u16 h, done;
    if (FilOpen(path, DosOpenRead, h)) return 0;
    static u8 chunk[512];
    u32 size = 0;
    while (FilRead(h, chunk, sizeof chunk, done) == 0 && done) size += done;
    FilClose(h);
    return size;
}

}  // namespace

void ProgramMain() {
    ConStart();
    Text line;
    PrcCommandLine(line);
    u16 i = 0;
    while (i < line.len && line.ch[i] == ' ') ++i;
    if (i + 3 < line.len && line.ch[i] == '/' && line.ch[i + 1] == 'F' && line.ch[i + 2] == '=') {
        u32 limit = 0;
        for (i += 3; i < line.len && line.ch[i] >= '0' && line.ch[i] <= '9'; ++i) limit = limit * 10 + u32(line.ch[i] - '0');
        while (i < line.len && line.ch[i] == ' ') ++i;
        FarPtr taken;
        for (u32 largest; (largest = MemLargestFree()) > limit;) {
            u32 take = largest - limit;
            if (!MemReserve(u16(take > 0xFFF0 ? 0xFFF0 : take), taken)) break;
        }
    }
    Text path;
    TextClear(path);
    while (i < line.len && line.ch[i] != ' ') TextAppendChar(path, line.ch[i++]);
    if (!path.len) {
        ConWrite("MEMPROBE [/F=BYTES] PROGRAM [PARAMETERS]");
        ConLineEnd();
        PrcExit(1);
    }
    static char tail[128];
    u8 n = 0;
    for (; i < line.len && n < 126; ++i) tail[1 + n++] = line.ch[i];
    tail[0] = char(n);
    tail[1 + n] = '\r';

    u16 seg = OwnSegment();
    ExecBlock block{0, u16(u32(tail)), seg, 0x5C, seg, 0x6C, seg};
    u32 freeBefore = MemLargestFree();
    u16 err = probeExec(path.ch, &block);
    ConStart();  // the cursor and mode as the program left them
    TextClear(report);
    TextAppend(report, "program ");
    TextAppendText(report, path);
    TextAppend(report, "\r\n");
    if (err) {
        Line("exec failed, DOS error ", err, "");
    } else {
        Line("exit code ", ChildExitCode(), "");
        Line("file ", FileSize(path), " bytes");
        Line("program block ", u32(probeProgramParas) * 16, " bytes");
        Line("environment ", u32(probeEnvironmentParas) * 16, " bytes");
        Line("reserved ", u32(probeOtherParas) * 16, " bytes");
        Line("reserved blocks ", probeOtherBlocks, "");
        Line("total ", u32(probeProgramParas + probeEnvironmentParas + probeOtherParas) * 16, " bytes");
        Line("largest free block before ", freeBefore, " bytes");
        Line("stack used ", StackUsed(), " bytes");
    }
    ConWriteText(report);
    Text name;
    TextSet(name, "MEMPROBE.TXT");
    u16 h, done;
    if (FilCreate(name, 0, h) == 0) {
        FilWrite(h, report.ch, report.len, done);
        FilClose(h);
    }
    PrcExit(err ? 254 : ChildExitCode());
}
