// The run-time error stop. It writes through the video BIOS teletype, which
// draws in text and graphics modes alike, so the message shows in whatever
// mode the screen is in and nothing of the screen is restored.
#include "menu/data/runtime_error.h"

#include "menu/base/run_record.h"
#include "platform/dos_process.h"
#include "platform/text.h"
#include "platform/video_bios.h"

void RuntimeError(u16 number) {
    Text message;
    TextSet(message, "Runtime error ");
    TextAppendUnsigned(message, number);
    TextAppend(message, "\r\n");
    for (u16 i = 0; i < message.len; ++i) VidTeletype(u8(message.ch[i]), 15);
    // 1, 2 and 3 would read as warm start, cold start and editor to the
    // calling batch file; 0 as a plain quit, 255 as a break by the user, and
    // numbers past 255 would wrap into one of those.
    u16 code = number;
    if (code <= ExitEditor || code >= ExitUserBreak) code = ExitRuntimeError;
    RecordExit(u8(code));
    PrcExit(u8(code));
}
