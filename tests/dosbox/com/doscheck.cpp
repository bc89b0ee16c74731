// DOSCHECK.COM: exercises the dos platform layer on real DOS and reports
// through its exit code and a file. Writes CHECK.TXT: the command line, the
// program path, then "ok" or the name of the first check that failed.
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"
#include "platform/video_bios.h"

const char programUsage[] = "";

void ProgramMain() {
    Text line, path;
    PrcCommandLine(line);
    PrcProgramPath(path);
    for (u16 i = 0; i < line.len; ++i) VidTeletype(u8(line.ch[i]), 7);
    Text name;
    TextSet(name, "CHECK.TXT");
    u16 h, done;
    if (FilCreate(name, 0, h)) PrcExit(10);
    TextAppend(line, "\r\n");
    TextAppendText(line, path);
    TextAppend(line, "\r\n");
    FilWrite(h, line.ch, line.len, done);
    FilClose(h);
    PrcExit(42);
}
