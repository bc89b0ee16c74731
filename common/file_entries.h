// Directory entries by name: whether one is there, and removing it, as the
// programs check and clear the names they write. Two questions, since the
// programs ask DOS's find-first with two masks on purpose.
#pragma once
#include "platform/dos_file.h"

enum : u8 {
    // A file (read-only, hidden, system or not) or a directory: INSTALL, for
    // which a volume label of the same name is no file in its way.
    FileOrDirectory = DosAttrReadOnly | DosAttrHidden | DosAttrSystem | DosAttrDirectory | DosAttrArchive,
    // Any entry, a volume label too (63): the menu, for its own files and the
    // target's, and its start-up search of the target.
    AnyEntry = FileOrDirectory | DosAttrVolume,
};

// INSTALL: find-first with FileOrDirectory matches the path.
bool FileOrDirectoryExists(const Text& path);
// The menu: find-first with AnyEntry matches the path.
bool AnyEntryExists(const Text& path);
// The menu's DeleteIfExists and switch recovery, INSTALL's clean-up: if
// find-first with the mask kinds matches, attributes := archive alone, so
// that a read-only file goes too, then delete. 0 or the delete's error; a
// missing entry is no error.
u16 RemoveEntry(const Text& path, u8 kinds);
