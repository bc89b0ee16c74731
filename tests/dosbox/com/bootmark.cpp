// BOOTMARK.COM words: writes one line to standard output, the words and
// then how the processor runs DOS: "V86" when the machine status word has
// its protection bit set (a memory manager runs DOS in virtual 8086 mode),
// else "REAL"; then "EMS" when an expanded memory manager answers to its
// device name. A start file appends it to a boot log, one line per boot.
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"

const char programUsage[] = "[WORDS]";

void ProgramMain() {
    Text line, words;
    PrcCommandLine(words);
    u16 from = 0;
    while (from < words.len && words.ch[from] == ' ') ++from;
    TextClear(line);
    TextAppend(line, words.ch + from);
    while (line.len > 0 && line.ch[line.len - 1] == ' ') TextCut(line, u16(line.len - 1));
    if (line.len > 0) TextAppendChar(line, ' ');
    // SMSW is not privileged: it answers in real and in V86 mode alike.
    u16 msw;
    asm volatile("smsw %0" : "=r"(msw));
    TextAppend(line, msw & 1 ? "V86" : "REAL");
    Text device;
    TextSet(device, "EMMXXXX0");
    u16 handle, done;
    if (FilOpen(device, DosOpenRead, handle) == 0) {
        FilClose(handle);
        TextAppend(line, " EMS");
    }
    TextAppend(line, "\r\n");
    FilWrite(1, line.ch, line.len, done);
}
