// INT 21h 0Dh and the write-back cache's commit through INT 2Fh. A cache
// program may change any register, so EBP, DS and ES go on the stack around
// its call. Both cache calls carry CX=EBABh: on a compressed disk without the
// cache, the compressed-disk driver answers a call without it by ending the
// caller, and the restart would never come.
#include "platform/disk_flush.h"
#include "platform/dos/dos.h"

namespace {

enum : u16 {
    CacheFunction = 0x4A10,
    CacheCheck = 0x0000,   // BX: installation check
    CacheCommit = 0x0001,  // BX: write every dirty buffer
    CacheSignature = 0xEBAB, // CX: the caller knows the compressed-disk driver
    CachePresent = 0xBABE, // AX after the check when a cache answers
};

u16 CacheCall(u16 bx) {
    u16 ax = CacheFunction;
    u16 cx = CacheSignature;
    asm volatile("pushw %%ds\n\tpushw %%es\n\t" DOS_INT(0x2F) "\n\tpopw %%es\n\tpopw %%ds"
                 : "+a"(ax), "+b"(bx), "+c"(cx)
                 :
                 : "dx", "si", "di", "memory", "cc");
    return ax;
}

}  // namespace

void FlsFlushDisks() {
    dosCatchCriticalErrors();
    // 0Dh: disk reset, DOS writes its dirty buffers (into the cache, if any).
    u16 ax = 0x0D00;
    asm volatile(DOS_INT(0x21) : "+a"(ax) : : "bx", "cx", "dx", "si", "di", "memory", "cc");
    // DOS 3 and later answer INT 2Fh themselves, so the call is safe without a
    // cache; only BABEh counts as one.
    if (CacheCall(CacheCheck) == CachePresent) CacheCall(CacheCommit);
}
