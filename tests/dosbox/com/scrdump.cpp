// SCRDUMP.COM: writes the text screen to the file named on the command line
// (default SCREEN.TXT) in the layout of the host machine's text dump, but in
// CP437: 25 lines of 80 characters, an empty line, 25 lines of attributes.
// CURSOR.TXT beside it: the BIOS cursor's row and column (from 0) and its
// shape's start and end lines, in hex ("04 00 1E 1F", no line end).
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"
#include "platform/dos_memory.h"
#include "platform/text_screen.h"
#include "platform/video_bios.h"

const char programUsage[] = "[FILE]";

namespace {

void Put(u16 handle, const char* bytes, u16 count) {
    u16 done;
    if (FilWrite(handle, bytes, count, done) || done != count) PrcExit(2);
}

const char hexDigit[] = "0123456789ABCDEF";

}  // namespace

void ProgramMain() {
    Text name;
    PrcCommandLine(name);
    Text file;
    TextClear(file);
    for (u16 i = 0; i < name.len; ++i)
        if (name.ch[i] > ' ') TextAppendChar(file, name.ch[i]);
    if (!file.len) TextSet(file, "SCREEN.TXT");
    u16 handle;
    if (FilCreate(file, 0, handle)) PrcExit(1);
    char line[162];
    for (u16 row = 0; row < TxsRows; ++row) {
        for (u16 col = 0; col < TxsColumns; ++col) line[col] = char(TxsGetCell(u16(row * TxsColumns + col)));
        line[80] = '\r';
        line[81] = '\n';
        Put(handle, line, 82);
    }
    Put(handle, "\r\n", 2);
    for (u16 row = 0; row < TxsRows; ++row) {
        for (u16 col = 0; col < TxsColumns; ++col) {
            u8 attr = u8(TxsGetCell(u16(row * TxsColumns + col)) >> 8);
            line[2 * col] = hexDigit[attr >> 4];
            line[2 * col + 1] = hexDigit[attr & 15];
        }
        line[160] = '\r';
        line[161] = '\n';
        Put(handle, line, 162);
    }
    FilClose(handle);

    u8 row, col;
    VidGetCursorPos(row, col);
    FarPtr bios{0x40, 0};  // the shape as INT 10h 01h left it, 0040h:0060h
    u8 values[4] = {row, col, MemGetByte(bios, 0x61), MemGetByte(bios, 0x60)};
    char text[12] = "00 00 00 00";
    for (u16 i = 0; i < 4; ++i) {
        text[3 * i] = hexDigit[values[i] >> 4];
        text[3 * i + 1] = hexDigit[values[i] & 15];
    }
    TextSet(file, "CURSOR.TXT");
    if (FilCreate(file, 0, handle)) PrcExit(1);
    Put(handle, text, 11);
    FilClose(handle);
}
