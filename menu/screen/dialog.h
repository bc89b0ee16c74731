// The frame shared by every dialog of the menu: save and restore of the
// screen underneath, the "Ja", "Nein" and "OK" buttons with their focus
// rectangle, and the two modal poll loops. One save area, so dialogs do not
// nest (the copy report is drawn over the open copy question unsaved).
#pragma once
#include "platform/types.h"

enum {
    DialogLeft = 160, DialogTop = 136, DialogRight = 480, DialogBottom = 310,
    DialogMessageX = 180, DialogTitleY = 160,
};

// Button states for DrawDialogButtons.
enum { ButtonUnchanged = 0, ButtonNormal = 1, ButtonPressed = 2 };
// Focus rectangle: none, around "Ja", "Nein", "OK".
enum { FocusNone = 0, FocusYes = 1, FocusNo = 2, FocusOk = 3 };
// Answers of RunYesNoLoop.
enum { AnswerYes = 1, AnswerNo = 2 };

// Every dialog's opening, pointer hidden: the dialog rectangle into
// dialogSaveArea.
void SaveDialogBackground();
// Every dialog's closing: dialogSaveArea back onto the screen.
void RestoreDialogBackground();
// Every dialog's opening (after SaveDialogBackground): the raised frame, icon
// iconImage[icon] at its top left, the title in colour 4 at (titleX, 160)
// underlined from titleX - 4 to underlineEnd, colour 0 left for the messages.
void DrawDialogFrame(u16 icon, i16 titleX, const char* title, i16 underlineEnd);
// The loops and the dialogs' answers: each button per its state (pressed ones
// wait for button release), then the dotted focus rectangle.
void DrawDialogButtons(u16 yesState, u16 noState, u16 okState, u16 focus);
// Yes/no questions: AnswerYes or AnswerNo; returns with the pointer hidden and
// the range still on the dialog.
u16 RunYesNoLoop();
// Reports and the information dialog: until "OK" (click, Enter or Esc), with
// step (when given) called on every pass after the mouse is read; then shows
// "OK" pressed, pauses and restores the background. Returns with the pointer
// hidden and the range still on the dialog.
void RunOkLoop(void (*step)() = nullptr);
