// The menu's file helpers on top of the DOS file services.
#include "menu/data/file_functions.h"

#include "menu/data/runtime_error.h"
#include "platform/dos_file.h"

enum : u16 { AnyEntry = 63 };  // read-only, hidden, system, volume, directory, archive

bool FileExists(const Text& path) { return FilFindFirst(path, AnyEntry) == 0; }

void ClearAttributes(const Text& path) { FilSetAttributes(path, DosAttrArchive); }

void DeleteIfExists(const Text& path) {
    if (!FileExists(path)) return;
    ClearAttributes(path);
    u16 error = FilDelete(path);
    if (error) RuntimeError(error);
}
