// DOS file services (INT 21h). Every function returns 0 on success or the DOS
// error number (2 file not found, 3 path not found, 4 too many open files,
// 5 access denied, 6 invalid handle, 12 invalid access, 15 invalid drive, ...).
// Paths are full or relative DOS paths; the callers act on the error numbers.
#pragma once
#include "platform/text.h"

enum {
    DosAttrReadOnly = 1,
    DosAttrHidden = 2,
    DosAttrSystem = 4,
    DosAttrVolume = 8,
    DosAttrDirectory = 16,
    DosAttrArchive = 32,
};

// The DOS error numbers the programs act on by name.
enum : u16 {
    DosErrFileNotFound = 2,
    DosErrPathNotFound = 3,
    DosErrInvalidDrive = 15,
    DosErrNoMoreFiles = 18,  // find first: nothing matches
};

enum {
    DosOpenRead = 0,
    DosOpenWrite = 1,
    DosOpenReadWrite = 2,
};

// Set transfer area (1Ah) and find first (4Eh) with the attribute mask.
// 0 when any entry matches: a file, a directory or a volume label.
u16 FilFindFirst(const Text& path, u16 attrMask);
// The same for one file (read-only, hidden and system ones too, never a
// directory): its size from the search record. Used by INSTALL.
u16 FilFileSize(const Text& path, u32& size);
// 4301h: set the attributes.
u16 FilSetAttributes(const Text& path, u16 attributes);
// 41h: delete a file.
u16 FilDelete(const Text& path);
// 3Dh: open an existing file with an access mode DosOpen...
u16 FilOpen(const Text& path, u8 mode, u16& handle);
// 3Ch: create a file, or truncate an existing one, with the attributes.
u16 FilCreate(const Text& path, u16 attributes, u16& handle);
// 3Fh: read up to count bytes; done receives the number read (0 at the end).
u16 FilRead(u16 handle, void* buffer, u16 count, u16& done);
// 3Fh into memory outside the program's segment.
u16 FilReadFar(u16 handle, FarPtr buffer, u16 count, u16& done);
// 40h: write count bytes; done receives the number written (short when the
// disk is full).
u16 FilWrite(u16 handle, const void* buffer, u16 count, u16& done);
// 3Eh: close.
u16 FilClose(u16 handle);
// 56h: rename (within one drive).
u16 FilRename(const Text& from, const Text& to);
// 39h: make a directory (5 when the name is taken). Used by INSTALL.
u16 FilMakeDir(const Text& path);
// 3Ah: remove an empty directory (5 when it is not empty). Used by INSTALL to
// take back a directory it made.
u16 FilRemoveDir(const Text& path);
