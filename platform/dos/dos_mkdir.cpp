// INT 21h 39h, apart from dos_file.cpp: only INSTALL makes directories.
#include "platform/dos/dos.h"
#include "platform/dos_file.h"

u16 FilMakeDir(const Text& path) {
    u16 ax = 0x3900;  // 39h: DS:DX the path
    bool failed;
    const char* dx = path.ch;
    dosCatchCriticalErrors();
    asm volatile(DOS_INT(0x21)
                 : "+a"(ax), "=@ccc"(failed), "+d"(dx)
                 :
                 : "bx", "cx", "si", "di", "memory");
    return failed ? ax : 0;
}
