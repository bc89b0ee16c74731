// INT 21h 39h and 3Ah, apart from dos_file.cpp: only INSTALL makes and
// removes directories.
#include "platform/dos/dos.h"
#include "platform/dos_file.h"

namespace {

// ax: the function; DS:DX the path.
u16 DirectoryCall(u16 ax, const Text& path) {
    bool failed;
    const char* dx = path.ch;
    dosCatchCriticalErrors();
    asm volatile(DOS_INT(0x21)
                 : "+a"(ax), "=@ccc"(failed), "+d"(dx)
                 :
                 : "bx", "cx", "si", "di", "memory");
    return failed ? ax : 0;
}

}  // namespace

u16 FilMakeDir(const Text& path) { return DirectoryCall(0x3900, path); }  // 39h

u16 FilRemoveDir(const Text& path) { return DirectoryCall(0x3A00, path); }  // 3Ah
