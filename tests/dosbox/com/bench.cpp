// BENCH.COM: times the menu's drawing in the machine's own time, read from
// PIT channel 0, and writes one line per figure to BENCH.TXT beside it:
// the name, the mean of its repetitions in microseconds, and the
// repetitions. Run from the menu's directory of a prepared set-up (it reads
// the same data files as the menu), graphics stays black-paletted until the
// closing animation, as when the menu starts.
#include "console/console.h"
#include "menu/base/ending.h"
#include "menu/control/self_check.h"
#include "menu/control/startup.h"
#include "menu/base/state.h"
#include "menu/screen/dialog.h"
#include "menu/screen/graphics.h"
#include "menu/screen/main_screen.h"
#include "platform/dos/dos.h"
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/graph.h"
#include "platform/program.h"
#include "pit_clock.h"

const char programUsage[] = "[TARGET]";

namespace {

u16 handle;
u32 started;

void Start() { started = Clocks(); }

// Mean time of reps repetitions since Start.
void Figure(const char* name, u16 reps) {
    u32 clocks = (Clocks() - started) / reps;
    // 0.838096 microseconds a clock.
    u32 micros = clocks / 1000 * 838 + clocks % 1000 * 838 / 1000 + clocks / 10417;
    Text line;
    TextSet(line, name);
    TextAppendChar(line, ' ');
    TextAppendUnsigned(line, micros);
    TextAppendChar(line, ' ');
    TextAppendUnsigned(line, reps);
    TextAppend(line, "\r\n");
    u16 done;
    FilWrite(handle, line.ch, line.len, done);
}

void OpenDialog() {
    SaveDialogBackground();
    DrawDialogFrame(5, 274, "Programmende", 372);
    OutTextXYs(DialogMessageX, 190, "Wollen Sie das Programm wirklich");
    OutTextXYs(DialogMessageX, 204, "beenden ?");
    DrawDialogButtons(ButtonNormal, ButtonNormal, ButtonUnchanged, FocusYes);
}

}  // namespace

void ProgramMain() {
    CounterMode(2);  // before the first millisecond wait measures the step
    ConStart();
    StartUp();
    Text name;
    TextSet(name, "BENCH.TXT");
    if (FilCreate(name, 0, handle)) PrcExit(1);
    enum { Screens = 3, Dialogs = 3, Lines = 20, Icons = 50, Checks = 3 };
    Start();
    for (u16 i = 0; i < Checks; ++i) CheckProgramImage();
    Figure("self_check", Checks);
    // What a user sees: from the mode switch to the finished main screen.
    Start();
    InitGraphics();
    DrawMainScreen();
    LoadPalette();
    Figure("mode_switch_to_main_screen", 1);

    Start();
    for (u16 i = 0; i < Screens; ++i) {
        DrawMainScreen();
        LoadPalette();
    }
    Figure("main_screen_and_palette", Screens);
    u32 open = 0, close = 0;
    for (u16 i = 0; i < Dialogs; ++i) {
        Start();
        OpenDialog();
        open += Clocks() - started;
        Start();
        RestoreDialogBackground();
        close += Clocks() - started;
    }
    started = Clocks() - open;
    Figure("dialog_open", Dialogs);
    started = Clocks() - close;
    Figure("dialog_close", Dialogs);
    SetColor(15);
    Start();
    for (u16 i = 0; i < Lines; ++i) OutTextXYs(100, 460, "Vierzig Zeichen in einer Zeile: 12345678");
    Figure("text_40_characters", Lines);
    Start();
    for (u16 i = 0; i < Icons; ++i) PutImage(168, 146, iconImage[5], IconImageSize, CopyPut);
    Figure("put_icon", Icons);
    Start();
    for (u16 i = 0; i < Dialogs; ++i) PutImage(DialogLeft, DialogTop, dialogSaveArea, DialogSaveAreaSize, CopyPut);
    Figure("put_dialog_area", Dialogs);
    Start();
    CloseInFromEdges();
    Figure("closing_animation", 1);
    FilClose(handle);
    LeaveGraphics();
    CounterMode(3);
    PrcExit(0);
}
