// mirsant: the start-configuration menu.
#include "console/console.h"
#include "menu/control/main_loop.h"
#include "menu/control/startup.h"
#include "menu/pointer/input.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/graphics.h"
#include "menu/screen/main_screen.h"
#include "platform/program.h"

const char programUsage[] =
    "mirsant [TARGET]   TARGET: the drive (or drive and directory) whose\n"
    "                   \\AUTOEXEC.BAT and \\CONFIG.SYS the copy replaces; default C:";

void ProgramMain() {
    ConStart();
    StartUp();
    InitGraphics();
    DetectMouse();
    PointerLimitsFullScreen();
    SetPointerPosition(430, 90);
    SetPointerShape(PointerArrow);
    FlushInput();
    // Drawn while every colour is black, so the finished screen shows at once.
    DrawMainScreen();
    LoadPalette();
    ShowPointer();
    MainLoop();
}
