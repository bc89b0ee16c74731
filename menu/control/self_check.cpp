#include "menu/control/self_check.h"

#include "common/crc32.h"
#include "menu/base/ending.h"
#include "platform/dos_process.h"
#include "platform/program_image.h"

// In BSS rather than on the stack, which the start-up would otherwise have
// to reserve 1 KB deeper than any later step needs.
static Crc32Table table;

void CheckProgramImage() {
    Crc32MakeTable(table);
    u32 reg = Crc32Start;
    const u8* bytes;
    u32 count;
    u16 pieces = 0;
    for (; ImgPiece(pieces, bytes, count); ++pieces) reg = Crc32Add(table, reg, bytes, count);
    // No pieces: the host, without the program's file on its drives.
    if (pieces == 0 || reg == Crc32SealedRegister) return;
    Text message;
    TextSet(message, "Die Programmdatei ");
    Text path;
    PrcProgramPath(path);
    TextAppendText(message, path);
    TextAppend(message, " ist beschädigt.");
    FatalError(message);
}
