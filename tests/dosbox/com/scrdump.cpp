// SCRDUMP.COM: writes the text screen to the file named on the command line
// (default SCREEN.TXT) in the layout of the host machine's text dump, but in
// CP437: 25 lines of 80 characters, an empty line, 25 lines of attributes.
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"
#include "platform/text_screen.h"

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
}
