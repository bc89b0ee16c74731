// INSTALL's words on the screen (German, CP437), one line each call. The
// paths come in as INSTALL uses them: root "C:", directory "C:\MIRSANT".
#pragma once
#include "platform/text.h"

// lead + path + tail as one line.
void SayWith(const char* lead, const Text& path, const char* tail);
// How to call INSTALL (the last line is left to the caller).
void SayUsage();
// "  INSTALL braucht N KB" + freeWord + "M KB." (needed rounded up, free down).
void SayRoom(const char* freeWord, u32 neededBytes, u32 freeBytes);
// What the DOS error on path (a file, or a directory being made) means; for
// a drive, directory or file DOS did not find (15, 3, 2), which of path it
// was: for 3 the directory path lies in.
void AppendWords(Text& line, const Text& path, u16 error);
// The target is not the drive DOS started from (boot "A:"), whose start
// files alone DOS reads.
void SayNotTheBootDrive(const Text& boot, const Text& root);
// The closing text: what is where now, which files are slot 1, where the
// originals are, and the command to type next.
void SayDone(bool firstInstall, const Text& root, const Text& dir);
