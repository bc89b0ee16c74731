// Dialog frame, buttons and the two modal poll loops.
#include "menu/screen/dialog.h"

#include "console/console.h"
#include "menu/base/ending.h"
#include "menu/base/state.h"
#include "menu/pointer/input.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/main_screen.h"
#include "menu/screen/panels.h"
#include "platform/graph.h"
#include "platform/idle.h"

void SaveDialogBackground() {
    GetImage(DialogLeft, DialogTop, DialogRight, DialogBottom, dialogSaveArea);
}

void RestoreDialogBackground() {
    PutImage(DialogLeft, DialogTop, dialogSaveArea, DialogSaveAreaSize, CopyPut);
}

void DrawDialogFrame(u16 icon, i16 titleX, const char* title, i16 underlineEnd) {
    DrawRaisedPanel(DialogLeft, DialogTop, DialogRight, DialogBottom);
    PutImage(168, 146, iconImage[icon], IconImageSize, CopyPut);
    SetColor(ColourTitle);
    OutTextXYs(titleX, DialogTitleY, title);
    Line(titleX - 4, 164, underlineEnd, 164);
    SetColor(ColourText);
}

// One dialog button at its panel; the label sits at (textX, panel top + 14)
// and, when underlineLen is not 0, gets its key letter underlined.
struct DialogButton {
    i16 x1, y1, x2, y2;
    i16 textX;
    const char* label;
    i16 underlineLen;
};

static const DialogButton dialogButtons[3] = {
    {220, 248, 290, 274, 246, "Ja", 6},
    {352, 248, 422, 274, 372, "Nein", 6},
    {284, 272, 354, 298, 310, "OK", 0},
};

static void DrawDialogButton(const DialogButton& b, u16 state) {
    if (state != ButtonNormal && state != ButtonPressed) return;
    i16 d = state == ButtonPressed ? 1 : 0;
    if (d) DrawSunkenPanel(b.x1, b.y1, b.x2, b.y2);
    else DrawRaisedPanel(b.x1, b.y1, b.x2, b.y2);
    SetColor(ColourText);
    OutTextXYs(b.textX + d, b.y1 + 14 + d, b.label);
    if (b.underlineLen) {
        SetColor(ColourShadow);
        Line(b.textX + d, b.y1 + 18 + d, b.textX + d + b.underlineLen, b.y1 + 18 + d);
    }
    if (d) WaitButtonRelease();
}

void DrawDialogButtons(u16 yesState, u16 noState, u16 okState, u16 focus) {
    DrawDialogButton(dialogButtons[0], yesState);
    DrawDialogButton(dialogButtons[1], noState);
    DrawDialogButton(dialogButtons[2], okState);
    SetColor(ColourShadow);
    SetLineStyle(DottedLn, 0, 1);
    if (focus >= FocusYes && focus <= FocusOk) {
        // Two pixels outside the button, so redrawing the button keeps it.
        const DialogButton& b = dialogButtons[focus - 1];
        Rectangle(b.x1 - 2, b.y1 - 2, b.x2 + 2, b.y2 + 2);
    }
    SetLineStyle(SolidLn, 0, 1);
}

// Reads one key; an extended key is taken with both its codes and reported
// as 0, so that no scan code can pass for a character.
static u8 ReadDialogKey() {
    u8 c = ConReadKey();
    if (c == 0) {
        ConReadKey();
        return 0;
    }
    if (c >= 'a' && c <= 'z') c = (u8)(c - 'a' + 'A');
    return c;
}

// The opening shared by both loops, up to the pointer being shown.
static void OpenLoop(u16 button) {
    PointerLimitsDialog();
    PlacePointerOnDialogButton(button);
    FlushInput();
}

u16 RunYesNoLoop() {
    DrawDialogButtons(ButtonNormal, ButtonNormal, ButtonUnchanged, FocusYes);
    OpenLoop(DialogYes);
    ShowPointer();
    u16 answer = 0;
    while (answer == 0) {
        UpdateClock();
        ReadMouse(mouseX, mouseY, mouseButtons);
        if (mouseButtons == 1) {
            if (PointInRect(220, 248, 290, 274)) answer = AnswerYes;
            if (PointInRect(352, 248, 422, 274)) answer = AnswerNo;
        }
        if (ConKeyPressed()) {
            u8 c = ReadDialogKey();
            answer = (c == 'J' || c == 13) ? AnswerYes : AnswerNo;
        } else if (mouseButtons == 0) IdlReleaseSlice();
    }
    HidePointer();
    return answer;
}

void RunOkLoop(void (*step)()) {
    DrawDialogButtons(ButtonUnchanged, ButtonUnchanged, ButtonNormal, FocusOk);
    OpenLoop(DialogOk);
    ShowPointer();
    bool done = false;
    while (!done) {
        UpdateClock();
        ReadMouse(mouseX, mouseY, mouseButtons);
        if (mouseButtons == 1 && PointInRect(284, 272, 354, 298)) done = true;
        if (step) step();
        if (ConKeyPressed()) {
            u8 c = ReadDialogKey();
            if (c == 13 || c == 27) done = true;
        } else if (mouseButtons == 0) IdlReleaseSlice();
    }
    HidePointer();
    DrawDialogButtons(ButtonUnchanged, ButtonUnchanged, ButtonPressed, FocusOk);
    Pause(100);
    RestoreDialogBackground();
}
