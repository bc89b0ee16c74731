// Raised and sunken panels, the configuration list entries and command
// buttons built on them, and text centring. Every drawing here expects the
// pointer hidden; the pressed and selected forms end waiting for the mouse
// buttons to be released and return with the pointer hidden.
#pragma once
#include "platform/text.h"

// Screen colours by use.
enum {
    ColourText = 0,        // text and black outlines
    ColourValue = 1,       // second button line, information values
    ColourTitle = 4,       // dialog titles and their underline
    ColourFace = 7,        // face of every panel, clock field
    ColourShadow = 8,      // shadows, separators, underlines, focus
    ColourBackground = 14, // screen background, outer ring of raised panels
    ColourHighlight = 15,  // screen border, highlights
};

// The drawing here and its tests: top edge of list entry n (1..10) and of
// command button n (1..5).
i16 ListEntryTop(u16 n);
i16 CommandButtonTop(u16 n);
enum {
    ListLeft = 10, ListRight = 430, ListEntryHeight = 32,
    ButtonLeft = 456, ButtonRight = 628, ButtonHeight = 68,
};

// Every panel; corners inclusive, at least 8 pixels apart each way.
void DrawRaisedPanel(i16 x1, i16 y1, i16 x2, i16 y2);
// Main screen: true while its panels go over the background it has just
// filled, whose colour their outer ring already has.
void PanelsOverFreshBackground(bool fresh);
// Pressed buttons and the selected list entry.
void DrawSunkenPanel(i16 x1, i16 y1, i16 x2, i16 y2);
// Selection moves (main loop) and DrawList: entry n normal.
void DrawListEntry(u16 n);
// Selection moves and DrawList: entry n selected; waits for button release.
void DrawSelectedListEntry(u16 n);
// Main screen: all ten entries, selectedSlot selected.
void DrawList();
// Main screen and dialogs closing: command button n normal.
void DrawCommandButton(u16 n);
// Dialogs opening: command button n pressed; waits for button release.
void DrawPressedCommandButton(u16 n);
// Main screen: buttons 1 to 5 normal.
void DrawCommandButtons();
// The clock: s preceded by (width - length) / 2 blanks (16-bit unsigned).
Text CenterText(const Text& s, u16 width);
