// The menu's file helpers on top of the DOS file services.
#include "menu/data/file_functions.h"

#include "common/file_entries.h"
#include "menu/data/runtime_error.h"
#include "platform/dos_file.h"

void ClearAttributes(const Text& path) { FilSetAttributes(path, DosAttrArchive); }

void DeleteIfExists(const Text& path) {
    if (u16 error = RemoveEntry(path, AnyEntry)) RuntimeError(error);
}
