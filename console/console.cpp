// The text console: writes straight into the cell memory and keeps its own
// cursor, handing the position to the video BIOS after each operation so that
// DOS, the run-time error stop and the next program go on where it stopped.
#include "console/console.h"

#include "common/exit_codes.h"
#include "platform/dos_process.h"
#include "platform/keyboard_bios.h"
#include "platform/speaker.h"
#include "platform/delay.h"
#include "platform/text_screen.h"
#include "platform/user_break.h"
#include "platform/video_bios.h"

namespace {

u8 attribute = 0x07;        // colours of the following output
u8 normalAttribute = 0x07;  // the cell under the cursor at start, blink cleared
u8 row = 0;                 // cursor, from 0
u8 column = 0;
u8 pendingScan = 0;  // scan code still owed after a read returned 0
bool scanPending = false;

bool IsTextMode(u8 mode) { return mode <= 3 || mode == 7; }

void SyncCursor() { VidSetCursorPos(row, column); }

u16 Blank() { return u16(u16(attribute) << 8 | ' '); }

void ScrollUp() {
    const u16 last = (TxsRows - 1) * TxsColumns;
    for (u16 i = 0; i < last; ++i) TxsSetCell(i, TxsGetCell(u16(i + TxsColumns)));
    for (u16 i = last; i < TxsRows * TxsColumns; ++i) TxsSetCell(i, Blank());
}

void NextRow() {
    if (row + 1 < TxsRows)
        ++row;
    else
        ScrollUp();
}

// Caller syncs the cursor.
void PutChar(char c) {
    if (c == '\r') {
        column = 0;
        return;
    }
    if (c == '\n') {
        NextRow();
        return;
    }
    TxsSetCell(u16(row * TxsColumns + column), u16(u16(attribute) << 8 | u8(c)));
    if (++column >= TxsColumns) {
        column = 0;
        NextRow();
    }
}

// Noticed at the entry of every console operation. The break leaves the screen
// as it is; in a graphics mode the "^C" goes through the BIOS teletype, which
// draws it there, since the cell memory is not on view.
void CheckBreak() {
    if (!BrkPending()) return;
    BrkClear();
    while (KbdTest()) KbdRead();
    scanPending = false;
    const char* stop = "^C\r\n";
    if (IsTextMode(VidGetMode())) {
        for (const char* p = stop; *p; ++p) PutChar(*p);
        SyncCursor();
    } else {
        for (const char* p = stop; *p; ++p) VidTeletype(u8(*p), 15);
    }
    PrcExit(ExitUserBreak);
}

}  // namespace

void ConStart() {
    if (!IsTextMode(VidGetMode())) VidSetMode(3);
    VidGetCursorPos(row, column);
    if (row >= TxsRows) row = TxsRows - 1;
    if (column >= TxsColumns) column = TxsColumns - 1;
    normalAttribute = u8((TxsGetCell(u16(row * TxsColumns + column)) >> 8) & 0x7F);
    attribute = normalAttribute;
    scanPending = false;
    CheckBreak();
}

void SetTextColours(u16 foreground, u16 background) {
    CheckBreak();
    u8 a = u8((background & 7) << 4 | (foreground & 15));
    if (foreground >= 16) a |= 0x80;
    attribute = a;
}

void ConNormalColours() {
    CheckBreak();
    attribute = normalAttribute;
}

void ConWriteChar(char c) {
    CheckBreak();
    PutChar(c);
    SyncCursor();
}

void ConWrite(const char* s) {
    CheckBreak();
    while (*s) PutChar(*s++);
    SyncCursor();
}

void ConWriteText(const Text& t) {
    CheckBreak();
    for (u16 i = 0; i < t.len; ++i) PutChar(t.ch[i]);
    SyncCursor();
}

void ConLineEnd() { ConWrite("\r\n"); }

void ConWriteLine(const char* s) {
    ConWrite(s);
    ConLineEnd();
}

void ConWriteTextLine(const Text& t) {
    ConWriteText(t);
    ConLineEnd();
}

void ConClear() {
    CheckBreak();
    for (u16 i = 0; i < TxsRows * TxsColumns; ++i) TxsSetCell(i, Blank());
    row = 0;
    column = 0;
    SyncCursor();
}

void ConGotoXY(u16 x, u16 y) {
    CheckBreak();
    if (x < 1 || x > TxsColumns || y < 1 || y > TxsRows) return;
    column = u8(x - 1);
    row = u8(y - 1);
    SyncCursor();
}

u16 ConRow() {
    CheckBreak();
    return u16(row + 1);
}

u16 ConColumn() {
    CheckBreak();
    return u16(column + 1);
}

bool ConKeyPressed() {
    CheckBreak();
    return scanPending || KbdTest();
}

u8 ConReadKey() {
    CheckBreak();
    if (scanPending) {
        scanPending = false;
        return pendingScan;
    }
    const u16 key = KbdRead();
    // A break while waiting arrives as a key of its own (0000h): stop here
    // rather than hand it on as a function key.
    CheckBreak();
    const u8 ch = u8(key & 0xFF);
    if (ch == 0) {
        pendingScan = u8(key >> 8);
        scanPending = true;
    }
    return ch;
}

void ConDelay(u16 ms) {
    CheckBreak();
    DlyMilliseconds(ms);
}

void ConSound(u16 hz) {
    CheckBreak();
    SpkOn(hz);
}

void ConNoSound() {
    CheckBreak();
    SpkOff();
}

void ConTextMode() {
    CheckBreak();
    // Setting the mode clears the screen in the BIOS's own attribute; only the
    // output that follows is in the normal attribute.
    VidSetMode(3);
    VidGetCursorPos(row, column);
    attribute = normalAttribute;
}
