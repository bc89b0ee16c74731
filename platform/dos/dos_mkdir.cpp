// INT 21h 39h, apart from dos_file.cpp: only INSTALL makes directories.
#include "platform/dos_file.h"

u16 FilMakeDir(const Text& path) {
    u16 ax;
    bool failed;
    asm volatile("int $0x21" : "=a"(ax), "=@ccc"(failed) : "a"(u16(0x3900)), "d"(path.ch) : "memory");  // 39h: DS:DX
    return failed ? ax : 0;
}
