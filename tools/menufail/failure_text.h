// The German words for a failure code of the menu or a DOS error. Called by
// menufail and INSTALL.
#pragma once
#include "platform/text.h"

// Appends what code (the menu's exit code, 4 or more) means, as one
// sentence: the DOS errors the menu reports most, else the number.
void AppendFailureWords(Text& out, u16 code);
