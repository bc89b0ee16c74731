/*
 * Asks DOS's find-first about a path, and deletes only after a match.
 */
#include "common/file_entries.h"

static bool Matches(const Text& path, u8 kinds) { return FilFindFirst(path, kinds) == 0; }

bool FileOrDirectoryExists(const Text& path) { return Matches(path, FileOrDirectory); }

bool AnyEntryExists(const Text& path) { return Matches(path, AnyEntry); }

u16 RemoveEntry(const Text& path, u8 kinds) {
    // Any find-first error, whatever its cause, reads as no entry and returns 0.
    if (!Matches(path, kinds)) return 0;
    FilSetAttributes(path, DosAttrArchive);
    return FilDelete(path);
}
