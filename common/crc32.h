// CRC-32 as zip and PNG compute it (polynomial EDB88320h, reflected, the
// register starting at all ones and inverted at the end). Used by the menu's
// self-check and by the build tool that seals every program file.
#pragma once
#include "platform/types.h"

typedef u32 Crc32Table[256];

enum : u32 {
    Crc32Start = 0xFFFFFFFFu,
    // The register after any bytes followed by their own CRC-32, low byte
    // first: what a sealed program file leaves, whatever it holds.
    Crc32SealedRegister = 0xDEBB20E3u,
};

// Before the first Crc32Add with this table.
void Crc32MakeTable(Crc32Table& table);
// The register after count more bytes; the CRC-32 of everything fed in from
// Crc32Start is the register inverted.
u32 Crc32Add(const Crc32Table& table, u32 reg, const u8* bytes, u32 count);
