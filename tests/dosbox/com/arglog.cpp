// ARGLOG.COM: a stand-in for a program a batch file calls (the editor of
// M_EDIT.BAT). Each run writes its command line to the first free one of
// C:\ARGS1.TXT .. C:\ARGS9.TXT, so a test sees every call in order.
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"

const char programUsage[] = "[ANYTHING]";

void ProgramMain() {
    Text name;
    for (char n = '1'; n <= '9'; ++n) {
        TextSet(name, "C:\\ARGS");
        TextAppendChar(name, n);
        TextAppend(name, ".TXT");
        if (FilFindFirst(name, 63) != 0) break;
    }
    Text line;
    PrcCommandLine(line);
    u16 handle, done;
    if (FilCreate(name, 0, handle)) PrcExit(1);
    FilWrite(handle, line.ch, line.len, done);
    FilClose(handle);
}
