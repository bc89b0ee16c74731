// CACHESIM.COM: stays resident and plays a write-back disk cache for the
// restart tests. It answers the cache's installation check (INT 2Fh AX=4A10h
// BX=0 CX=EBABh) with BABEh and takes its commit (BX=1 CX=EBABh); it also
// notes DOS's disk reset (INT 21h 0Dh). A check or commit without CX=EBABh
// ends the caller with code 0, as the compressed-disk driver of a DoubleSpace
// disk does when it sees one; the programs must not rely on a cache taking
// the call first. Every event is appended to a letter log, rewritten to
// C:\CACHE.TXT at once: D disk reset, C check, W commit, X the caller ended.
// "CACHESIM /N" notes the check but does not answer it, as when no cache is
// there.
#include "platform/dos_process.h"
#include "platform/program.h"

const char programUsage[] = "[/N]";

extern "C" {
extern u8 cacheSilent;
[[noreturn]] void cacheInstall();
}

void ProgramMain() {
    Text line;
    PrcCommandLine(line);
    for (u16 i = 0; i < line.len; ++i)
        if (line.ch[i] == 'N' || line.ch[i] == 'n') cacheSilent = 1;
    cacheInstall();
}
