// The main screen and its clock.
#include "menu/screen/main_screen.h"

#include "menu/base/state.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/panels.h"
#include "platform/dos_clock.h"
#include "platform/graph.h"

const char* const monthName[13] = {
    "",     "Januar", "Februar", "März",     "April",   "Mai",      "Juni",
    "Juli", "August", "September", "Oktober", "November", "Dezember",
};

// The background around the panels: each panel sets every pixel inside its
// outer ring, so filling under them too would cost a second pass over most
// of the screen. Bands from the top, the columns beside and between the
// panels, then the gaps between the list entries (under every other one
// the gap between two command buttons as well).
static const i16 backgroundBands[8][4] = {
    {0, 0, 639, 14},    {0, 15, 10, 81},    {630, 15, 639, 81},   {0, 82, 639, 110},
    {0, 111, 10, 465},  {430, 111, 456, 465}, {628, 111, 639, 465}, {0, 466, 639, 479},
};

static void DrawBackground() {
    SetFillStyle(SolidFill, ColourBackground);
    for (const i16* b : backgroundBands) Bar(b[0], b[1], b[2], b[3]);
    for (u16 n = 1; n < 10; ++n) {
        i16 gap = i16(ListEntryTop(n) + ListEntryHeight);
        Bar(ListLeft + 1, gap, n & 1 ? ListRight - 1 : ButtonRight - 1, gap + 4);
    }
}

void DrawMainScreen() {
    DrawBackground();
    SetColor(ColourHighlight);
    Rectangle(0, 0, 639, 479);
    // Stays so for the rest of the run.
    SetTextStyle(DefaultFont, HorizDir, 1);
    SetColor(ColourShadow);
    Line(6, 96, 632, 96);
    Line(443, 110, 443, 464);
    PanelsOverFreshBackground(true);
    DrawHeader();
    DrawList();
    DrawCommandButtons();
    PanelsOverFreshBackground(false);
}

void DrawHeader() {
    DrawRaisedPanel(10, 14, 630, 82);
    PutImage(36, 26, headerImage1, HeaderImage1Size, CopyPut);
    PutImage(240, 20, headerImage2, HeaderImage2Size, CopyPut);
    SetColor(ColourText);
    OutTextXYs(505, 30, "   Ver " MIRSANT_VERSION "  ");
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
