// Program-wide state of the menu: everything the parts of mirsant share, with
// its meaning and its start value. All of it lives for the whole run; nothing
// is ever released. StartUp (menu/control/startup.h) sets it; afterwards only
// selectedSlot, the mouse state, lastClockMinute and the contents of
// dialogSaveArea change. The pointer's own flags (mousePresent,
// pointerVisible) live with the mouse link in menu/pointer/pointer.h.
#pragma once
#include "platform/text.h"

enum { SlotCount = 10, CommandCount = 5, IconCount = 6 };

// Capacities of the image buffers, in bytes. The dialog area holds the
// 321 x 175 rectangle (160,136)-(480,310) in the GetImage layout.
enum {
    HeaderImage1Size = 6000,
    HeaderImage2Size = 2500,
    DialogSaveAreaSize = 30000,
    IconImageSize = 600,
};

// The two text lines of a command button.
struct ButtonLabel {
    Text caption;
    Text keyHint;
};

// Directory of the program, upper-cased, never ending in a backslash (C: for
// a program in a root directory). Start: empty until StartUp's step 5.
extern Text programDir;
// Drive (or drive and directory) whose \AUTOEXEC.BAT and \CONFIG.SYS the copy
// replaces: the first parameter upper-cased, else "C:". Start: empty until
// StartUp.
extern Text targetDrive;
// slotExtension[k], k = 1..10: "001" .. "010", the file extension of slot k.
// Index 0 unused. Start: empty until StartUp.
extern char slotExtension[SlotCount + 1][4];
// configName[n], n = 1..10: the display name of slot n (at most 50
// characters), from MIRSANT.DAT. Start: empty. Index 0 unused.
extern Text configName[SlotCount + 1];
// buttonText[k], k = 1..5: caption and key hint of command button k, set by
// StartUp. Index 0 unused.
extern ButtonLabel buttonText[CommandCount + 1];
// The highlighted slot, 1..10. Start: 1.
extern u8 selectedSlot;
// Last pointer position and buttons that ReadMouse stored (bit 0 left, bit 1
// right). Start: 10, 10, 0; without a mouse they keep these values.
extern i16 mouseX;
extern i16 mouseY;
extern i16 mouseButtons;
// Minute the clock last drew. Start: 89, which no minute has, so the first
// clock refresh always draws.
extern u16 lastClockMinute;
// Pointer range of the whole screen, set by InitGraphics to 0, 0, 639, 479.
// Start: 0.
extern i16 screenMinX;
extern i16 screenMinY;
extern i16 screenMaxX;
extern i16 screenMaxY;
// Editor call from the first setting line of MIRSANT.CFG, unchanged. Start:
// empty.
extern Text editorCommand;
// 1: one editor call with all three files; 0: one call per file. Start: 0
// until ReadSettings, which leaves it 0 or 1.
extern u8 editorMultiFile;
// Image buffers reserved from DOS by StartUp, in the GetImage layout:
// header pictures drawn at (36,26) and (240,20), the dialog save area,
// and iconImage[k], k = 1..6 (icon k of command button k; 6 the information
// icon). Index 0 of iconImage unused. Start: null pointers until reserved.
extern FarPtr headerImage1;
extern FarPtr headerImage2;
extern FarPtr dialogSaveArea;
extern FarPtr iconImage[IconCount + 1];
