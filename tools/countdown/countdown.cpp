// countdown N: waits N seconds by the DOS clock, showing the seconds left in a
// red box. Reads no key: what is typed meanwhile stays for the next program.
#include "common/command_words.h"
#include "console/console.h"
#include "platform/dos_clock.h"
#include "platform/dos_process.h"
#include "platform/program.h"
#include "tools/countdown/count_parameter.h"

const char programUsage[] =
    "countdown N   wait N seconds with a visible countdown; N decimal or $ and\n"
    "              hexadecimal digits, taken to 16 bits; 0 or no number ends at once\n";

namespace {

const char textLine[] =
    "   │ Warte noch      Sekunden.    Kannst ja solange ein Buch lesen....       │ ";

// A border line of the box: its corners (code page 437) around 73
// horizontal bars. Drawn
// rather than stored, the program stays within its size.
void BorderLine(char left, char right) {
    ConWrite("   ");
    ConWriteChar(left);
    for (u16 i = 0; i < 73; ++i) ConWriteChar('\xC4');  // ─
    ConWriteChar(right);
    ConWriteChar(' ');
}

enum { CountColumn = 17, CountWidth = 3 };

void DrawBox() {
    SetTextColours(15, 4);
    ConLineEnd();
    BorderLine('\xDA', '\xBF');  // ┌ ┐
    ConLineEnd();
    ConWrite(textLine);
    ConLineEnd();
    BorderLine('\xC0', '\xD9');  // └ ┘
    SetTextColours(7, 0);
    ConLineEnd();
    ConLineEnd();
}

// Right-aligned in the count field; wider numbers run on to the right. When
// the number gets narrower than the one before (1000 to 999), the columns
// only the wider one used are blanked first, or its last digit would stay and
// 999 would read 9990. Blanked before the number is written, so the cursor
// still stands right after the number.
void WriteCount(u16 row, u16 seconds, u16& lastWidth) {
    Text digits;
    TextClear(digits);
    TextAppendUnsigned(digits, seconds);
    const u16 pad = digits.len < CountWidth ? u16(CountWidth - digits.len) : 0;
    const u16 width = u16(pad + digits.len);
    if (width < lastWidth) {
        ConGotoXY(u16(CountColumn + width), row);
        for (u16 i = width; i < lastWidth; ++i) ConWriteChar(' ');
    }
    lastWidth = width;
    ConGotoXY(CountColumn, row);
    for (u16 i = 0; i < pad; ++i) ConWriteChar(' ');
    ConWriteText(digits);
}

}  // namespace

void ProgramMain() {
    ConStart();
    Text commandLine, word;
    PrcCommandLine(commandLine);
    FirstWord(commandLine, word, ControlBlanks);
    const u16 count = CountFromParameter(word);
    if (count == 0) return;

    DrawBox();
    // Taken after drawing, so that a scroll while drawing still leaves the
    // count in the box's text line.
    const u16 boxRow = ConRow();
    const u16 textRow = u16(boxRow - 3);

    u16 remaining = count;
    DosTime now;
    ClkGetTime(now);
    u8 lastSecond = now.second;
    u16 lastWidth = 0;
    SetTextColours(15, 4);
    while (remaining > 0) {
        ClkGetTime(now);
        if (now.second == lastSecond) continue;
        lastSecond = now.second;
        --remaining;
        WriteCount(textRow, remaining, lastWidth);
    }
    ConGotoXY(1, boxRow);
    SetTextColours(7, 0);
    ConLineEnd();
    ConLineEnd();
    ConLineEnd();
}
