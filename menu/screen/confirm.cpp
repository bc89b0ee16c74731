// The four questions before a command ends the menu.
#include "menu/screen/confirm.h"

#include "menu/base/ending.h"
#include "menu/base/state.h"
#include "menu/data/editor_batch.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/dialog.h"
#include "menu/screen/panels.h"
#include "platform/graph.h"

struct Confirmation {
    u16 button;  // command button, and the icon the dialog shows
    i16 titleX;
    const char* title;
    i16 underlineEnd;
    const char* lines[3];  // at y 190, 204 and lineY3 (0: none)
    i16 lineY3;
    u8 exitCode;
};

static const Confirmation warmStart = {
    2, 294, "WARNUNG", 352,
    {"Programm wird beendet und es wird", "ein Warmstart durchgeführt...",
     "Warmstart durchführen ?"},
    228, ExitWarmStart};
static const Confirmation coldStart = {
    3, 294, "WARNUNG", 352,
    {"Programm wird beendet und es wird", "ein Kaltstart durchgeführt...",
     "Kaltstart durchführen ?"},
    228, ExitColdStart};
static const Confirmation editor = {
    4, 294, "Editor", 344,
    {"Soll jetzt das Programm verlassen", "und ein externer Editor aufgerufen",
     "werden?"},
    218, ExitEditor};
static const Confirmation quit = {
    5, 274, "Programmende", 372,
    {"Wollen Sie das Programm wirklich", "beenden ?", nullptr},
    0, ExitQuit};

static void Ask(const Confirmation& c) {
    DrawPressedCommandButton(c.button);
    SaveDialogBackground();
    DrawDialogFrame(c.button, c.titleX, c.title, c.underlineEnd);
    OutTextXYs(DialogMessageX, 190, c.lines[0]);
    OutTextXYs(DialogMessageX, 204, c.lines[1]);
    if (c.lines[2]) OutTextXYs(DialogMessageX, c.lineY3, c.lines[2]);
    if (RunYesNoLoop() == AnswerYes) {
        DrawDialogButtons(ButtonPressed, ButtonNormal, ButtonUnchanged, FocusYes);
        Pause(100);
        if (c.exitCode == ExitEditor) WriteEditorBatch();
        // The dialog stays up until the closing animation covers it.
        EndProgram(c.exitCode);
    }
    // The focus around "Ja" stays: restoring the background removes it.
    DrawDialogButtons(ButtonNormal, ButtonPressed, ButtonUnchanged, FocusNone);
    Pause(100);
    RestoreDialogBackground();
    PointerLimitsFullScreen();
    DrawCommandButton(c.button);
}

void ConfirmWarmStart() { Ask(warmStart); }
void ConfirmColdStart() { Ask(coldStart); }
void ConfirmEditor() { Ask(editor); }
void ConfirmQuit() { Ask(quit); }
