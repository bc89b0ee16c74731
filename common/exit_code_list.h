// Every exit code the programs end with, the one table of them. A batch file
// reads them with IF ERRORLEVEL, MENUFAIL puts the menu's into words, and the
// README's table of the menu's codes lists the same (a test holds it to
// this list). Preprocessor lines alone, so that the DOS start-up code
// (platform/dos/crt0.S, assembler) takes its codes from here as C++ does
// (common/exit_codes.h).
//
// One line a code: EXIT(who, name, code), who being the program that ends
// with it: Menu (mirsant), Start (the DOS start-up code of every COM file,
// before the program runs), Console (every program on the text console),
// Install, CfgCheck, MenuFail. The other helpers end with 0 or a break.
#pragma once

#define MIRSANT_EXIT_CODES(EXIT) \
    /* The menu's commands to the calling batch file. */ \
    EXIT(Menu, ExitQuit, 0) \
    EXIT(Menu, ExitWarmStart, 1) \
    EXIT(Menu, ExitColdStart, 2) \
    EXIT(Menu, ExitEditor, 3) \
    /* The menu's failures, 4 and above. A file call no caller handles ends */ \
    /* with its DOS error number, except for 0 to 3, 255 and above 255, */ \
    /* which read as a command or a break or would wrap: ExitRuntimeError. */ \
    /* ErrorShortRead and ErrorDiskFull are the programs' own error numbers */ \
    /* for what DOS reports as success: a read shorter than a fixed-size */ \
    /* field, a write the disk had no room for (INSTALL says it in words). */ \
    EXIT(Menu, ExitSwitchRefused, 96) \
    EXIT(Menu, ExitFatal, 97) \
    EXIT(Menu, ExitRuntimeError, 99) \
    EXIT(Menu, ErrorShortRead, 100) \
    EXIT(Menu, ErrorDiskFull, 101) \
    /* Before any program runs: not even memory for it (DOS's error 8 too), */ \
    /* a processor older than a 386 or a DOS older than 3.0. */ \
    EXIT(Start, ExitNoMemory, 8) \
    EXIT(Start, ExitOldMachine, 98) \
    /* Ctrl+Break, noticed by the console (on the host also: the window */ \
    /* closed). Never a failed file call, which the menu ends with 99. */ \
    EXIT(Console, ExitUserBreak, 255) \
    /* INSTALL: done (or /?), a wrong parameter, a failure. */ \
    EXIT(Install, InstallDone, 0) \
    EXIT(Install, InstallUsage, 1) \
    EXIT(Install, InstallFailed, 2) \
    /* CFGCHECK: every file there (or J after /F), something missing, a */ \
    /* start file unreadable, no such drive or wrong parameters. */ \
    EXIT(CfgCheck, CheckAllThere, 0) \
    EXIT(CfgCheck, CheckMissing, 1) \
    EXIT(CfgCheck, CheckUnchecked, 2) \
    /* MENUFAIL ends with the code it was given; without one, its usage. */ \
    EXIT(MenuFail, MenuFailUsage, 1)
