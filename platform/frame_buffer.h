// The 320x200x256 frame buffer at segment A000h, one byte per pixel,
// 320 bytes a row. Used by the notice ticker.
#pragma once
#include "platform/types.h"

void FbSetByte(u16 offset, u8 value);
// Moves words 16-bit words from src to dst, lowest address first.
void FbMoveWords(u16 dst, u16 src, u16 words);
