// DOS memory blocks (INT 21h 48h): buffers that live outside the program's
// own 64 KB segment, reached through FarPtr. The menu's image buffers.
#pragma once
#include "platform/types.h"

// 48h with BX = FFFFh: size in bytes of the largest free block.
u32 MemLargestFree();
// 48h: reserves a block of at least bytes; false when DOS refuses.
bool MemReserve(u16 bytes, FarPtr& block);
// Byte access into a reserved block.
u8 MemGetByte(FarPtr p, u16 offset);
void MemSetByte(FarPtr p, u16 offset, u8 value);
