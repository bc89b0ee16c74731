// The German words for a failure code of the menu or a DOS error. Called by
// menufail and INSTALL.
#pragma once
#include "platform/text.h"

// Appends what code (the menu's exit code, 4 or more, or a DOS error number
// for INSTALL) means, as one sentence: the DOS errors met most and the
// menu's own codes, else the number.
void AppendFailureWords(Text& out, u16 code);
