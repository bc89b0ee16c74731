// INT 21h 36h and 3305h.
#include "platform/dos/dos.h"
#include "platform/dos_drive.h"

bool DrvFreeSpace(u8 drive, u32& freeBytes, u32& clusterBytes) {
    u16 ax = 0x3600, bx, cx, dx = drive;  // 36h: DL the drive
    dosCatchCriticalErrors();
    asm volatile(DOS_INT(0x21) : "+a"(ax), "=b"(bx), "=c"(cx), "+d"(dx) : : "si", "di", "memory");
    if (ax == 0xFFFF) return false;  // AX sectors a cluster, BX free clusters, CX bytes a sector
    clusterBytes = u32(ax) * cx;
    const u32 limit = 0xFFFFFFFFu;
    freeBytes = clusterBytes && bx > limit / clusterBytes ? limit : clusterBytes * bx;
    return true;
}

u8 DrvBootDrive() {
    u16 ax = 0x3305, dx = 0;  // 3305h: DL the boot drive; before DOS 4.0 AL = FFh and DL as it was
    asm volatile(DOS_INT(0x21) : "+a"(ax), "+d"(dx) : : "bx", "cx", "si", "di", "memory");
    return (ax & 0xFF) == 0xFF ? 0 : u8(dx);
}
