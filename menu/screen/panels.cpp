// Raised and sunken panels, list entries, command buttons, text centring.
#include "menu/screen/panels.h"

#include "menu/base/state.h"
#include "menu/pointer/pointer.h"
#include "platform/graph.h"

i16 ListEntryTop(u16 n) { return (i16)(110 + 36 * (n - 1)); }
i16 CommandButtonTop(u16 n) { return (i16)(38 + 72 * n); }

// The black double outline both panels start with; its corner pixels are
// left alone, so a raised panel's outer ring decides them. Two rows or
// columns a bar: each drawing call costs more than the pixels it sets.
static void DrawOutline(i16 x1, i16 y1, i16 x2, i16 y2) {
    SetFillStyle(SolidFill, ColourText);
    Bar(x1 + 1, y1, x2 - 1, y1 + 1);
    Bar(x1 + 1, y2 - 1, x2 - 1, y2);
    Bar(x1, y1 + 1, x1 + 1, y2 - 1);
    Bar(x2 - 1, y1 + 1, x2, y2 - 1);
}

void DrawSunkenPanel(i16 x1, i16 y1, i16 x2, i16 y2) {
    DrawOutline(x1, y1, x2, y2);
    SetColor(ColourShadow);
    Line(x1 + 2, y1 + 2, x1 + 2, y2 - 2);
    Line(x1 + 2, y1 + 2, x2 - 2, y1 + 2);
    SetFillStyle(SolidFill, ColourFace);
    Bar(x1 + 3, y1 + 3, x2 - 2, y2 - 2);
}

static bool overFreshBackground = false;

void PanelsOverFreshBackground(bool fresh) { overFreshBackground = fresh; }

void DrawRaisedPanel(i16 x1, i16 y1, i16 x2, i16 y2) {
    // The outermost ring blends into the background, so the visible outline
    // sits one pixel in.
    if (overFreshBackground) {
        SetColor(ColourText);
        Rectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    } else {
        DrawOutline(x1, y1, x2, y2);
        SetColor(ColourBackground);
        Rectangle(x1, y1, x2, y2);
    }
    // Two rings of bevel: the shadow as two bars along the bottom and right,
    // then the highlight over its top and left ends, which leaves the
    // diagonal steps at the two corners where light meets shadow.
    SetFillStyle(SolidFill, ColourShadow);
    Bar(x1 + 2, y2 - 3, x2 - 2, y2 - 2);
    Bar(x2 - 3, y1 + 2, x2 - 2, y2 - 4);
    SetColor(ColourHighlight);
    Line(x1 + 2, y1 + 2, x2 - 3, y1 + 2);
    Line(x1 + 2, y1 + 2, x1 + 2, y2 - 3);
    Line(x1 + 3, y1 + 3, x2 - 4, y1 + 3);
    Line(x1 + 3, y1 + 3, x1 + 3, y2 - 4);
    SetFillStyle(SolidFill, ColourFace);
    Bar(x1 + 4, y1 + 4, x2 - 4, y2 - 4);
}

void DrawListEntry(u16 n) {
    i16 y = ListEntryTop(n);
    DrawRaisedPanel(ListLeft, y, ListRight, y + ListEntryHeight);
    SetColor(ColourText);
    OutTextXY(18, y + 17, configName[n]);
}

void DrawSelectedListEntry(u16 n) {
    i16 y = ListEntryTop(n);
    DrawSunkenPanel(ListLeft, y, ListRight, y + ListEntryHeight);
    SetColor(ColourText);
    OutTextXY(19, y + 18, configName[n]);
    WaitButtonRelease();
}

void DrawList() {
    for (u16 n = 1; n <= 10; ++n) {
        if (n == selectedSlot) DrawSelectedListEntry(n);
        else DrawListEntry(n);
    }
}

// Icon and both text lines of button n, shifted by d (1 while pressed).
static void DrawButtonContents(u16 n, i16 d) {
    i16 y = CommandButtonTop(n);
    PutImage(470 + d, y + 18 + d, iconImage[n], IconImageSize, CopyPut);
    SetColor(ColourText);
    OutTextXY(512 + d, y + 24 + d, buttonText[n].caption);
    SetColor(ColourValue);
    OutTextXY(512 + d, y + 42 + d, buttonText[n].keyHint);
}

void DrawCommandButton(u16 n) {
    i16 y = CommandButtonTop(n);
    DrawRaisedPanel(ButtonLeft, y, ButtonRight, y + ButtonHeight);
    DrawButtonContents(n, 0);
}

void DrawPressedCommandButton(u16 n) {
    i16 y = CommandButtonTop(n);
    DrawSunkenPanel(ButtonLeft, y, ButtonRight, y + ButtonHeight);
    DrawButtonContents(n, 1);
    WaitButtonRelease();
}

void DrawCommandButtons() {
    for (u16 n = 1; n <= 5; ++n) DrawCommandButton(n);
}

Text CenterText(const Text& s, u16 width) {
    Text out;
    TextClear(out);
    // Callers never pass a text wider than the field; one that is gets no
    // blanks rather than a wrapped-around count.
    if (s.len <= width) {
        u16 count = (u16)(width - s.len) >> 1;
        for (u16 i = 0; i < count; ++i) TextAppendChar(out, ' ');
    }
    TextAppendText(out, s);
    return out;
}
