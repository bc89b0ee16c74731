// The program's own file as it was loaded, for the menu's integrity check at
// start-up. On DOS that is the COM image from 100h, its initialised data as
// they were before the program ran. The host has it only when the program
// file that --program names is on its drives.
#pragma once
#include "platform/types.h"

// The image in pieces, from 0 on: piece index's bytes and their count; false
// past the last piece. No piece at all: there is no image to check. Called
// by the menu's self-check.
bool ImgPiece(u16 index, const u8*& bytes, u32& count);
