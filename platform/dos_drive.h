// DOS drive services (INT 21h): a drive's free space and the drive DOS was
// started from. Used by INSTALL before it writes anything.
#pragma once
#include "platform/types.h"

// 36h for drive (1 = A:, 2 = B:, ...): the free bytes (free clusters times
// the cluster size, at most 4 GB - 1) and the cluster size in bytes, to which
// every file's space is rounded up. False when DOS knows no such drive.
bool DrvFreeSpace(u8 drive, u32& freeBytes, u32& clusterBytes);
// 3305h: the drive DOS was started from (1 = A:, 3 = C:), 0 when this DOS
// cannot say (the call came with DOS 4.0).
u8 DrvBootDrive();
