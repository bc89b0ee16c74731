// The switch's question and its copy report.
#include "menu/screen/switch_dialog.h"

#include "menu/base/ending.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/dialog.h"
#include "menu/screen/panels.h"
#include "menu/switch/config_switch.h"
#include "platform/graph.h"

enum { ReportPathLength = 38 };

// One pair's two report lines at y and y + 20: what goes where.
static void ShowPair(bool config, i16 y) {
    Text source, destination, shown;
    SwitchPairPaths(config, source, destination);
    SetColor(ColourText);
    TextCopy(shown, source);
    TextCut(shown, ReportPathLength);
    OutTextXY(170, y, shown);
    TextSet(shown, "==> ");
    TextAppendText(shown, destination);
    TextCut(shown, ReportPathLength);
    OutTextXY(170, i16(y + 20), shown);
}

// Each pair is named in the report before it is written, so that a failure
// stops with the file it failed on on the screen. Both new start files are
// written in full before either old one is given up, so a failure (disk
// full, a source gone) leaves the target's start files as they were instead
// of one empty or half written.
static void CopyConfiguration() {
    RefuseUnsettledTarget();
    DrawRaisedPanel(DialogLeft, DialogTop, DialogRight, DialogBottom);
    SetColor(ColourTitle);
    OutTextXYs(200, 152, "Habe folgende Dateien kopiert: ");
    Line(194, 158, 444, 158);
    ShowPair(false, 180);
    CopyPairToTemporary(false);
    ShowPair(true, 230);
    CopyPairToTemporary(true);
    FinishSwitch();
    RunOkLoop();
}

void ConfirmSwitch() {
    DrawPressedCommandButton(1);
    SaveDialogBackground();
    DrawDialogFrame(1, 294, "WARNUNG", 352);
    SetColor(ColourText);
    OutTextXYs(DialogMessageX, 190, "Die bestehenden Dateien AUTOEXEC.BAT");
    OutTextXYs(DialogMessageX, 204, "und CONFIG.SYS werden überschrieben.");
    OutTextXYs(DialogMessageX, 228, "      Wollen Sie fortfahren ?");
    if (RunYesNoLoop() == AnswerYes) {
        DrawDialogButtons(ButtonPressed, ButtonNormal, ButtonUnchanged, FocusYes);
        Pause(100);
        CopyConfiguration();
        // Command button 1 stays pressed a moment after the report closes.
        Pause(500);
    } else {
        // No pause here, unlike the other questions: nothing was done.
        DrawDialogButtons(ButtonNormal, ButtonPressed, ButtonUnchanged, FocusNone);
        RestoreDialogBackground();
    }
    PointerLimitsFullScreen();
    DrawCommandButton(1);
}
