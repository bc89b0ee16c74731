// The German words for a failure, one sentence each with its number: a DOS
// error (INSTALL, whose failures are file calls), or an exit code of the menu
// (MENUFAIL). Two lists, since the same number means two things: 255 from a
// file call is a DOS error like any other, from the menu a break by the user.
#pragma once
#include "platform/text.h"

// INSTALL, for a failed file call: what the DOS error means (the errors a
// disk, a floppy or a resident program give most, and 101, INSTALL's own
// number for a write that moved fewer bytes than asked, as DOS reports a
// full disk), else the number.
void AppendDosErrorWords(Text& out, u16 error);
// MENUFAIL: what the menu's exit code (4 or more) means, its own codes, else
// the DOS error it passed on as the code.
void AppendMenuCodeWords(Text& out, u8 code);
