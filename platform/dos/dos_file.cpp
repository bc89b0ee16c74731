// INT 21h file services. Each returns 0 or the DOS error number from AX when
// DOS sets the carry flag.
#include "platform/dos/dos.h"
#include "platform/dos_file.h"

namespace {

// One call with DS:DX = a path (or buffer); ax/bx/cx in, AX out.
__attribute__((noinline)) u16 Call21(u16 ax, u16 bx, u16 cx, const void* dx, u16& axOut) {
    bool failed;
    dosCatchCriticalErrors();
    asm volatile(DOS_INT(0x21)
                 : "+a"(ax), "=@ccc"(failed), "+b"(bx), "+c"(cx), "+d"(dx)
                 :
                 : "si", "di", "memory");
    axOut = ax;
    return failed ? axOut : 0;
}

// The search record of find first; only its success and the size (a
// double word at 1Ah) are used.
u8 findRecord[43];
enum { FoundSize = 0x1A };

}  // namespace

u16 FilFindFirst(const Text& path, u16 attrMask) {
    u16 ax;
    Call21(0x1A00, 0, 0, findRecord, ax);  // 1Ah: set transfer area
    return Call21(0x4E00, 0, attrMask, path.ch, ax);  // 4Eh: find first
}

u16 FilFileSize(const Text& path, u32& size) {
    const u16 e = FilFindFirst(path, DosAttrReadOnly | DosAttrHidden | DosAttrSystem);
    size = 0;
    for (int i = 3; i >= 0 && !e; --i) size = size << 8 | findRecord[FoundSize + i];
    return e;
}

u16 FilSetAttributes(const Text& path, u16 attributes) {
    u16 ax;
    return Call21(0x4301, 0, attributes, path.ch, ax);  // 4301h: set attributes
}

u16 FilDelete(const Text& path) {
    u16 ax;
    return Call21(0x4100, 0, 0, path.ch, ax);  // 41h: delete
}

u16 FilOpen(const Text& path, u8 mode, u16& handle) {
    u16 ax;
    u16 err = Call21(u16(0x3D00 | mode), 0, 0, path.ch, ax);  // 3Dh: open
    if (!err) handle = ax;
    return err;
}

u16 FilCreate(const Text& path, u16 attributes, u16& handle) {
    u16 ax;
    u16 err = Call21(0x3C00, 0, attributes, path.ch, ax);  // 3Ch: create or truncate
    if (!err) handle = ax;
    return err;
}

u16 FilRead(u16 handle, void* buffer, u16 count, u16& done) {
    u16 ax;
    u16 err = Call21(0x3F00, handle, count, buffer, ax);  // 3Fh: read
    done = err ? 0 : ax;
    return err;
}

u16 FilReadFar(u16 handle, FarPtr buffer, u16 count, u16& done) {
    u16 ax = 0x3F00, off = buffer.off, seg = buffer.seg;
    bool failed;
    // 3Fh with DS:DX outside our segment; DS is back before the compiler sees it.
    dosCatchCriticalErrors();
    asm volatile("pushw %%ds\n\tmovw %w[seg], %%ds\n\t" DOS_INT(0x21) "\n\tpopw %%ds"
                 : "+a"(ax), "=@ccc"(failed), "+b"(handle), "+c"(count), "+d"(off), [seg] "+S"(seg)
                 :
                 : "di", "memory");
    done = failed ? 0 : ax;
    return failed ? ax : 0;
}

u16 FilWrite(u16 handle, const void* buffer, u16 count, u16& done) {
    u16 ax;
    u16 err = Call21(0x4000, handle, count, buffer, ax);  // 40h: write
    done = err ? 0 : ax;
    return err;
}

u16 FilClose(u16 handle) {
    u16 ax;
    return Call21(0x3E00, handle, 0, nullptr, ax);  // 3Eh: close
}

u16 FilRename(const Text& from, const Text& to) {
    u16 ax = 0x5600;
    bool failed;
    const char* dx = from.ch;
    const char* di = to.ch;
    // 56h: DS:DX the old name, ES:DI the new one (ES is our segment).
    dosCatchCriticalErrors();
    asm volatile(DOS_INT(0x21)
                 : "+a"(ax), "=@ccc"(failed), "+d"(dx), "+D"(di)
                 :
                 : "bx", "cx", "si", "memory");
    return failed ? ax : 0;
}
