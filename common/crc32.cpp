/*
 * Spends 256 table entries to handle a byte in one step instead of eight.
 */
#include "common/crc32.h"

void Crc32MakeTable(Crc32Table& table) {
    for (u32 n = 0; n < 256; ++n) {
        u32 c = n;
        for (u16 bit = 0; bit < 8; ++bit) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
}

u32 Crc32Add(const Crc32Table& table, u32 reg, const u8* bytes, u32 count) {
    // reg carries over, so data may come in pieces.
    for (u32 i = 0; i < count; ++i) reg = table[(reg ^ bytes[i]) & 0xFF] ^ (reg >> 8);
    return reg;
}
