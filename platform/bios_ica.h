// The BIOS data area's inter-application area: the 16 bytes at 0040h:00F0h
// that PCs keep for programs to hand each other data. Unlike a file it
// needs no disk, so it survives a write-protected or full one, and it stays
// as written after a program ends. Used by the menu, which leaves word there
// of what it did, and by MENUFAIL, which reads it.
#pragma once
#include "platform/types.h"

enum { IcaSize = 16 };

// The 16 bytes as they are now. MENUFAIL, at its start.
void IcaRead(u8 bytes[IcaSize]);
// All 16 bytes at once. The menu, whenever its word changes; MENUFAIL, to
// clear what it has read.
void IcaWrite(const u8 bytes[IcaSize]);
