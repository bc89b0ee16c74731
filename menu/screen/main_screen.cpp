// The main screen and its clock.
#include "menu/screen/main_screen.h"

#include "menu/control/state.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/panels.h"
#include "platform/dos_clock.h"
#include "platform/graph.h"

const char* const monthName[13] = {
    "",     "Januar", "Februar", "März",     "April",   "Mai",      "Juni",
    "Juli", "August", "September", "Oktober", "November", "Dezember",
};

void DrawMainScreen() {
    SetFillStyle(SolidFill, ColourBackground);
    Bar(0, 0, 639, 479);
    SetColor(ColourHighlight);
    Rectangle(0, 0, 639, 479);
    // Stays so for the rest of the run.
    SetTextStyle(DefaultFont, HorizDir, 1);
    SetColor(ColourShadow);
    Line(6, 96, 632, 96);
    Line(443, 110, 443, 464);
    DrawHeader();
    DrawList();
    DrawCommandButtons();
}

void DrawHeader() {
    DrawRaisedPanel(10, 14, 630, 82);
    PutImage(36, 26, headerImage1, HeaderImage1Size, CopyPut);
    PutImage(240, 20, headerImage2, HeaderImage2Size, CopyPut);
    SetColor(ColourText);
    OutTextXYs(505, 30, "   Ver 1.2a  ");
}

void UpdateClock() {
    DosTime t;
    ClkGetTime(t);
    if (t.minute == lastClockMinute) return;
    // Poll loops call this with the pointer shown; drawing under it would
    // leave pointer pixels behind.
    bool wasVisible = pointerVisible != 0;
    if (wasVisible) HidePointer();
    SetFillStyle(SolidFill, ColourFace);
    Bar(330, 26, 510, 68);
    DosDate d;
    ClkGetDate(d);

    Text time;
    TextClear(time);
    TextAppendUnsigned(time, t.hour);
    TextAppendChar(time, ':');
    if (t.minute < 10) TextAppendChar(time, '0');
    TextAppendUnsigned(time, t.minute);

    Text date;
    TextClear(date);
    TextAppendUnsigned(date, d.day);
    TextAppendChar(date, '.');
    if (d.month >= 1 && d.month <= 12) TextAppend(date, monthName[d.month]);
    TextAppendChar(date, ' ');
    TextAppendUnsigned(date, d.year);

    SetColor(ColourText);
    OutTextXY(324, 38, CenterText(time, 22));
    OutTextXY(324, 54, CenterText(date, 22));
    lastClockMinute = t.minute;
    if (wasVisible) ShowPointer();
}
