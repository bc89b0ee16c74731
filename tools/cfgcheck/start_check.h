// The start-file check: every file CONFIG.SYS and AUTOEXEC.BAT of a target
// name for the next boot, tested for existence. Only what is sure is
// reported: see start_lines.h for the lines taken. The target is "X:" or
// "X:\DIR"; its root stands for the root of the boot drive, where DOS looks
// for names without a drive at boot.
#pragma once
#include "platform/text.h"

enum StartFile : u8 { StartConfigSys, StartAutoexecBat };

struct StartFinding {
    StartFile file;
    u32 line;           // from 1; a start file may have more than 65,535 lines
    Text path;          // the full path tested (a program named without extension: without one)
    bool anyExtension;  // a program without extension: none of .COM, .EXE, .BAT is there
    u16 error;          // 0: missing; else it could not be tested: the DOS error of
                        // its drive (3 or 15: no such drive) or of the test
};

// Receives the findings in the order of the lines. Provided by the caller.
typedef void (*FindingSink)(const StartFinding& finding);

// target + "\CONFIG.SYS" or "\AUTOEXEC.BAT".
void StartFilePath(const Text& target, StartFile file, Text& path);

// Whether DOS knows drive letter (A to Z, any case): 0, or the error of a
// search of its root (3 or 15: no such drive; 21 or 83: not ready).
u16 DriveError(char letter);

// Checks one start file of target, the names of AUTOEXEC.BAT not tested by
// one of its IF EXIST lines. Returns 0, or the DOS error of opening or
// reading the file (2: there is no such file, nothing was checked); the
// lines before a read error have been checked.
u16 CheckStartFile(const Text& target, StartFile file, FindingSink sink);
