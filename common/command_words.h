// The words of a command line, as every program reads its parameters. What
// separates two words differs on purpose from program to program, and each
// keeps its own rule, since batch files and users rely on what each accepts.
#pragma once
#include "platform/text.h"

enum WordBlanks : u8 {
    // A blank or any control character (codes up to 32): COUNTDWN, WARMBOOT,
    // MENUFAIL and CFGCHECK, so that a tab or a stray CR from a batch file
    // line never becomes part of a number or a drive.
    ControlBlanks,
    // The blank alone: INSTALL, whose one parameter is the whole line without
    // the blanks around it (a tab in it makes it no drive).
    SpaceBlanks,
    // Blank and tab: the menu's target, as DOS's own commands split it.
    SpaceTabBlanks,
};

// The programs' parameter readers: the first word at or after from, and the
// position after it; word is empty when only blanks are left.
u16 NextWord(const Text& line, u16 from, Text& word, WordBlanks blanks);
// The programs that take one parameter: the line's first word (empty when
// there is none).
void FirstWord(const Text& line, Text& word, WordBlanks blanks);
