// What a line of CONFIG.SYS or AUTOEXEC.BAT names, as far as the start-file
// check can be sure of it. Pure functions of the line, apart from the
// program so that a table of lines can test them.
//
// cut: the line was longer than the reader keeps; a name that reaches the
// end of what was kept may go on beyond it and is not taken.
#pragma once
#include "platform/text.h"

// The file a CONFIG.SYS line loads: DEVICE=, DEVICEHIGH= (its SIZE= and /L:
// or /S options skipped), INSTALL=, INSTALLHIGH=, SHELL=, SHELLHIGH=, in any
// case, after the prefixes "?", "!" and a menu digit ("1?"), with "?" before
// the "=". True with the name as written (a drive, a path, or neither).
// False for every other line and for a name DOS could read differently
// (wild cards, "%", quotes, separators, a forward slash).
bool ConfigLineFile(const Text& line, bool cut, Text& name);

enum BatchLine : u8 {
    BatchOther,        // nothing the check can be sure of
    BatchProgram,      // word: a program named from a root ("X:\..." or "\..."); after @, LH, LOADHIGH, CALL
    BatchDriveChange,  // word: "X:", a line that changes the current drive
    BatchExistTest,    // word: the name of IF [NOT] EXIST
};
// What an AUTOEXEC.BAT line is for the check, with its word as written.
// Names without a path, relative paths, labels, REM and every other internal
// command are BatchOther.
BatchLine BatchLineWord(const Text& line, bool cut, Text& word);
