/*
 * Passes an outcome between two programs as a byte image in the BIOS area. The writer computes the
 * check byte last, over the bytes before it. The reader sets outcome only once every test has
 * passed.
 */
#include "common/menu_outcome.h"

#include "platform/bios_ica.h"

namespace {

// The layout: a signature, the fields, a check byte. Few programs use the
// area, but one that does must not be read as the menu's word.
const char signature[] = "MIRSANT";
// FilesCount is one past FilesUnsettled and must grow with StartFiles.
enum { SignatureLength = 7, Version = 7, Ended, Code, Files, Slot, Check = IcaSize - 1, FilesCount = 5 };

u8 Sum(const u8 bytes[IcaSize]) {
    u8 sum = 0;
    for (u16 i = 0; i < Check; ++i) sum = u8(sum + bytes[i]);
    return sum;
}

}  // namespace

void PutMenuOutcome(const MenuOutcome& outcome) {
    u8 bytes[IcaSize] = {};
    for (u16 i = 0; i < SignatureLength; ++i) bytes[i] = u8(signature[i]);
    bytes[Version] = 1;
    bytes[Ended] = outcome.ended ? 1 : 0;
    bytes[Code] = outcome.code;
    bytes[Files] = outcome.files;
    bytes[Slot] = outcome.slot;
    // Makes all bytes add up to 5Ah modulo 256: a sum of F0h gives a check byte of 6Ah.
    bytes[Check] = u8(0x5A - Sum(bytes));
    IcaWrite(bytes);
}

bool TakeMenuOutcome(MenuOutcome& outcome) {
    u8 bytes[IcaSize];
    IcaRead(bytes);
    const u8 cleared[IcaSize] = {};
    IcaWrite(cleared);
    for (u16 i = 0; i < SignatureLength; ++i)
        if (bytes[i] != u8(signature[i])) return false;
    if (bytes[Version] != 1 || bytes[Ended] > 1 || bytes[Files] >= FilesCount) return false;
    if (u8(Sum(bytes) + bytes[Check]) != 0x5A) return false;
    // The slot is checked for a switch alone; otherwise any value passes.
    if (bytes[Files] == FilesSwitched && (bytes[Slot] < 1 || bytes[Slot] > 10)) return false;
    outcome.ended = bytes[Ended] == 1;
    outcome.code = bytes[Code];
    outcome.files = bytes[Files];
    outcome.slot = bytes[Slot];
    return true;
}
