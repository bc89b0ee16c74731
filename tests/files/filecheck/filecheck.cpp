// FILECHK: the DOS file services' answers, one line "name number" each, for
// comparing the host machine with DOS (the same code runs in both builds).
// Run as FILECHK X on an empty drive X:; writes C:\RESULT.TXT and ends with 0.
#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"

// Puts a fixed series of questions to the DOS file services and gathers the answers in memory, to
// be written to the result file in one go at the end. ProgramMain chooses the drive, makes the
// first files and runs the groups in a fixed order. All groups work on the same drive and build on
// what earlier ones left there, so moving a group or a single question can change later answers.
// SUBDIR, EMPTY and the PRE_ files must exist before the run.
const char programUsage[] = "FILECHK X: file service answers on the empty drive X:, into C:\\RESULT.TXT";

namespace {

// Kept in memory so that no report file is open during the questions; its handle would lower the
// count noted as handles-free. The text has no end mark, only reportLen.
char report[4096];
u16 reportLen;
char drive = 'A';

// Text beyond the 4096 bytes is dropped without a sign, so added answers must still fit.
void Put(const char* s) {
    while (*s && reportLen < sizeof report) report[reportLen++] = *s++;
}

// The name must hold no blank and be used once: the comparing test splits each line at its first
// blank and keeps one value per name. A condition passed as value arrives as 1 or 0.
void Note(const char* name, u16 value) {
    Text t;
    TextSet(t, name);
    TextAppend(t, " ");
    TextAppendUnsigned(t, value);
    TextAppend(t, "\r\n");
    Put(t.ch);
}

// A path on the drive under test: "X:" + rest. Two buffers in turn, so that
// a rename can take two of them.
const Text& P(const char* rest) {
    // The result is overwritten by the second call after it, so no expression may need three paths
    // at once. A rest without a leading backslash gives a path relative to the drive's current
    // directory, such as "A:SUBDIR\INNER.TXT".
    static Text buffers[2];
    static u8 turn;
    Text& t = buffers[turn ^= 1];
    TextClear(t);
    TextAppendChar(t, drive);
    TextAppend(t, ":");
    TextAppend(t, rest);
    return t;
}

// Returns only the error of the create; the outcome of the write and the close is not looked at.
// Where the bytes matter, callers check them with Size.
u16 MakeFile(const char* rest, const char* bytes) {
    u16 h, done;
    u16 e = FilCreate(P(rest), 0, h);
    if (e) return e;
    FilWrite(h, bytes, CStrLength(bytes), done);
    FilClose(h);
    return 0;
}

// Counts the bytes by reading to the end, independent of the directory entry that FilFileSize is
// asked about. 0xFFFF means the open failed; a read error ends the count with what was read so
// far. The u16 total suits only small files.
u16 Size(const char* rest) {
    u16 h, done, total = 0;
    char buf[64];
    if (FilOpen(P(rest), DosOpenRead, h)) return 0xFFFF;
    while (FilRead(h, buf, sizeof buf, done) == 0 && done > 0) total += done;
    FilClose(h);
    return total;
}

// The answer of an open; a handle it gives is closed again at once.
u16 OpenCode(const char* rest, u8 mode) {
    u16 h;
    u16 e = FilOpen(P(rest), mode, h);
    if (!e) FilClose(h);
    return e;
}

// A success empties a file that was already there. So where creating over PRE_RO.TXT is allowed,
// pre-ro-size later gives 0 instead of 6.
u16 CreateCode(const char* rest, u16 attributes) {
    u16 h;
    u16 e = FilCreate(P(rest), attributes, h);
    if (!e) FilClose(h);
    return e;
}

void Opens() {
    u16 h, done;
    char buf[8];
    Note("open-missing", OpenCode("\\NONE.TXT", DosOpenRead));
    Note("open-missing-path", OpenCode("\\NODIR\\X.TXT", DosOpenRead));
    Note("open-through-file", OpenCode("\\DATA.TXT\\X", DosOpenRead));
    Note("open-directory", OpenCode("\\SUBDIR", DosOpenRead));
    Note("open-root", OpenCode("\\", DosOpenRead));
    Note("open-access-3", OpenCode("\\DATA.TXT", 3));
    // 0x40 lies in the sharing bits of the open mode; the access bits still say read.
    Note("open-share-bits", OpenCode("\\DATA.TXT", 0x40 | DosOpenRead));
    Note("open-lower-case", OpenCode("\\data.txt", DosOpenRead));
    Note("open-slashes", OpenCode("/SUBDIR/INNER.TXT", DosOpenRead));
    Note("open-relative", OpenCode("SUBDIR\\INNER.TXT", DosOpenRead));
    Note("open-dotdot", OpenCode("\\SUBDIR\\..\\DATA.TXT", DosOpenRead));
    Note("open-dotdot-at-root", OpenCode("\\..\\DATA.TXT", DosOpenRead));
    Note("open-dot", OpenCode("\\.\\DATA.TXT", DosOpenRead));
    Note("open-trailing-dot", OpenCode("\\DATA.TXT.", DosOpenRead));
    Note("open-no-ext-dot", OpenCode("\\EMPTY.", DosOpenRead));
    // Cut to three letters the extension is TXT and the name is DATA.TXT, which exists. The answer
    // thus tells whether overlong names are cut or refused.
    Note("open-long-name", OpenCode("\\DATA.TXTXX", DosOpenRead));
    // The same for the base: cut to eight letters, LONGNAME1 is LONGNAME, the file ProgramMain
    // made for this question.
    Note("open-long-base", OpenCode("\\LONGNAME1.TXT", DosOpenRead));
    Note("open-wildcard", OpenCode("\\*.TXT", DosOpenRead));
    Note("open-bad-char", OpenCode("\\A<B.TXT", DosOpenRead));
    Note("open-unknown-drive", FilOpen(Text{5, "Q:\\X"}, DosOpenRead, h));
    FilOpen(P("\\DATA.TXT"), DosOpenWrite, h);
    Note("read-write-only-handle", FilRead(h, buf, 4, done));
    FilClose(h);
    FilOpen(P("\\DATA.TXT"), DosOpenRead, h);
    Note("write-read-only-handle", FilWrite(h, "x", 1, done));
    FilClose(h);
    // h still holds the number that was just given up.
    Note("close-again", FilClose(h));
    Note("close-19", FilClose(19));
    // DOS gives a program 20 handles by default, some already taken by the standard devices, so 25
    // places are enough to run into the error. The handles must all be closed below, or the
    // following groups could open nothing.
    u16 count = 0, error = 0, handles[25];
    while (count < 25 && (error = FilOpen(P("\\DATA.TXT"), DosOpenRead, handles[count])) == 0) ++count;
    Note("handles-free", count);
    Note("handles-exhausted", error);
    for (u16 i = 0; i < count; ++i) FilClose(handles[i]);
}

void Creates() {
    u16 h, done;
    Note("create-missing-path", FilCreate(P("\\NODIR\\X.TXT"), 0, h));
    Note("create-over-directory", CreateCode("\\SUBDIR", 0));
    // Notes only that the call is refused, so a different error number would not count as a
    // difference.
    Note("create-volume-bit", CreateCode("\\LABEL", DosAttrVolume) != 0);
    // LONGFILE99.TXTX is cut to LONGFILE.TXT; finding three bytes under the short name proves it.
    Note("create-long-name", MakeFile("\\LONGFILE99.TXTX", "abc") == 0 && Size("\\LONGFILE.TXT") == 3);
    Note("create-truncates", MakeFile("\\TRUNC.TXT", "abcdef") == 0 && MakeFile("\\TRUNC.TXT", "xy") == 0 &&
                                 Size("\\TRUNC.TXT") == 2);
    // TRUNC.TXT holds "xy" here. Reading one byte moves the position to 1, and a write of zero
    // bytes makes that position the end of the file, so the size becomes 1.
    FilOpen(P("\\TRUNC.TXT"), DosOpenReadWrite, h);
    char buf[1];
    FilRead(h, buf, 1, done);
    Note("write-zero-truncates", FilWrite(h, buf, 0, done) == 0 && FilClose(h) == 0 && Size("\\TRUNC.TXT") == 1);
}

void Finds() {
    Note("find-file", FilFindFirst(P("\\DATA.TXT"), 0));
    // 63 sets all six attribute bits, so no entry is passed over for its attributes and the answer
    // depends on the name alone.
    Note("find-missing", FilFindFirst(P("\\NONE.TXT"), 63));
    Note("find-missing-wild", FilFindFirst(P("\\*.XYZ"), 63));
    Note("find-missing-path", FilFindFirst(P("\\NODIR\\*.*"), 63));
    Note("find-directory-mask-0", FilFindFirst(P("\\SUBDIR"), 0));
    Note("find-directory-wild-mask-0", FilFindFirst(P("\\SUB*.*"), 0));
    Note("find-directory-mask-16", FilFindFirst(P("\\SUBDIR"), 16));
    Note("find-wild", FilFindFirst(P("\\*.TXT"), 0));
    // The pattern has no extension and DOS matches it only with names that have none, so DATA.TXT
    // does not count.
    Note("find-wild-no-ext", FilFindFirst(P("\\DATA*"), 0));
    Note("find-question", FilFindFirst(P("\\DAT?.TXT"), 0));
    // DOS pads short names with blanks and ? matches a blank too, so DATA?.TXT still finds
    // DATA.TXT.
    Note("find-question-short", FilFindFirst(P("\\DATA?.TXT"), 0));
    // An empty subdirectory still holds the entries . and .., both directories. Mask 0 passes over
    // them; mask 16 in the next question finds them.
    Note("find-empty-dir-mask-0", FilFindFirst(P("\\EMPTY\\*.*"), 0));
    Note("find-empty-dir-mask-16", FilFindFirst(P("\\EMPTY\\*.*"), 16));
    Note("find-lower-case", FilFindFirst(P("\\subdir\\inner.txt"), 0));
}

void Attributes() {
    Note("attrib-missing", FilSetAttributes(P("\\NONE.TXT"), 32));
    Note("attrib-directory-bit", FilSetAttributes(P("\\DATA.TXT"), 16) != 0);
    MakeFile("\\RO.TXT", "ro");
    Note("attrib-read-only", FilSetAttributes(P("\\RO.TXT"), DosAttrReadOnly));
    Note("ro-open-write", OpenCode("\\RO.TXT", DosOpenWrite));
    Note("ro-open-read", OpenCode("\\RO.TXT", DosOpenRead));
    Note("ro-create", CreateCode("\\RO.TXT", 0));
    // The answers on RO.TXT form a chain. If this delete succeeds, the file is gone, and ro-clear
    // and ro-cleared-delete then get the error for a missing file.
    Note("ro-delete", FilDelete(P("\\RO.TXT")));
    Note("ro-clear", FilSetAttributes(P("\\RO.TXT"), 32));
    Note("ro-cleared-delete", FilDelete(P("\\RO.TXT")));
    MakeFile("\\HID.TXT", "h");
    FilSetAttributes(P("\\HID.TXT"), DosAttrHidden);
    Note("hidden-mask-0", FilFindFirst(P("\\HID.TXT"), 0) != 0);
    Note("hidden-mask-2", FilFindFirst(P("\\HID.TXT"), DosAttrHidden));
    Note("hidden-mask-63", FilFindFirst(P("\\HID.TXT"), 63));
    Note("hidden-wild-mask-0", FilFindFirst(P("\\HID.*"), 0) != 0);
    Note("hidden-open", OpenCode("\\HID.TXT", DosOpenRead));
    // Replaces the whole attribute byte: the file stops being hidden as it becomes system, so the
    // hidden mask must no longer find it.
    FilSetAttributes(P("\\HID.TXT"), DosAttrSystem);
    Note("system-mask-2", FilFindFirst(P("\\HID.TXT"), DosAttrHidden) != 0);
    Note("system-mask-4", FilFindFirst(P("\\HID.TXT"), DosAttrSystem));
    // The attribute does not hinder the handle that the create itself returns; it takes effect at
    // the next open, which the following question tries.
    Note("ro-create-with-attr", CreateCode("\\RONEW.TXT", DosAttrReadOnly));
    Note("ro-created-open-write", OpenCode("\\RONEW.TXT", DosOpenWrite));
    FilSetAttributes(P("\\RONEW.TXT"), 32);
}

// Files the test gave attributes before the run (PRE_RO.TXT read-only,
// PRE_HID.TXT hidden, PRE_SYS.TXT system).
void Presets() {
    Note("pre-ro-open-read", OpenCode("\\PRE_RO.TXT", DosOpenRead));
    Note("pre-ro-open-write", OpenCode("\\PRE_RO.TXT", DosOpenWrite));
    Note("pre-ro-open-readwrite", OpenCode("\\PRE_RO.TXT", DosOpenReadWrite));
    Note("pre-ro-create", CreateCode("\\PRE_RO.TXT", 0));
    Note("pre-ro-delete", FilDelete(P("\\PRE_RO.TXT")));
    Note("pre-ro-size", Size("\\PRE_RO.TXT"));
    Note("pre-ro-rename", FilRename(P("\\PRE_RO.TXT"), P("\\PRE_RO2.TXT")));
    // The pattern fits both PRE_RO.TXT and PRE_RO2.TXT, so the answer does not depend on whether
    // the rename worked.
    Note("pre-ro-mask-0", FilFindFirst(P("\\PRE_RO*.TXT"), 0));
    Note("pre-hid-mask-0", FilFindFirst(P("\\PRE_HID.TXT"), 0));
    Note("pre-hid-wild-mask-0", FilFindFirst(P("\\PRE_H*.*"), 0));
    Note("pre-hid-mask-2", FilFindFirst(P("\\PRE_HID.TXT"), DosAttrHidden));
    Note("pre-hid-mask-63", FilFindFirst(P("\\PRE_HID.TXT"), 63));
    Note("pre-hid-open", OpenCode("\\PRE_HID.TXT", DosOpenReadWrite));
    Note("pre-sys-mask-2", FilFindFirst(P("\\PRE_SYS.TXT"), DosAttrHidden));
    Note("pre-sys-mask-4", FilFindFirst(P("\\PRE_SYS.TXT"), DosAttrSystem));
    Note("pre-sys-delete", FilDelete(P("\\PRE_SYS.TXT")));
}

void Deletes() {
    Note("delete-missing", FilDelete(P("\\NONE.TXT")));
    Note("delete-missing-path", FilDelete(P("\\NODIR\\X.TXT")));
    Note("delete-directory", FilDelete(P("\\EMPTY")));
    MakeFile("\\GONE.TXT", "g");
    // A return of 0 is not enough: the name must also be gone under the widest mask.
    Note("delete", FilDelete(P("\\GONE.TXT")) == 0 && FilFindFirst(P("\\GONE.TXT"), 63) != 0);
}

void Renames() {
    MakeFile("\\R1.TXT", "r1");
    MakeFile("\\R2.TXT", "r2");
    Note("rename-missing", FilRename(P("\\NONE.TXT"), P("\\X.TXT")));
    // A refusal must leave both files as they were, since R1.TXT and R2.TXT are used again below.
    Note("rename-onto-file", FilRename(P("\\R1.TXT"), P("\\R2.TXT")));
    Note("rename-into-missing-dir", FilRename(P("\\R1.TXT"), P("\\NODIR\\X.TXT")));
    Note("rename-across-dirs", FilRename(P("\\R1.TXT"), P("\\SUBDIR\\R1.TXT")) == 0 && Size("\\SUBDIR\\R1.TXT") == 2);
    Note("rename-other-drive", FilRename(P("\\R2.TXT"), Text{5, "Q:\\X"}));
    // Takes the name EMPTY away, so the questions about that directory in Finds and Deletes must
    // come before.
    Note("rename-directory", FilRename(P("\\EMPTY"), P("\\EMPTY2")));
}

// INSTALL's part: file sizes, directories made and removed, a drive that is
// not there.
void Directories() {
    u32 size;
    // The right side is reached only after success, so size is not looked at when the call failed.
    // 10 is the length of the digits written by ProgramMain.
    Note("size-file", FilFileSize(P("\\DATA.TXT"), size) == 0 && size == 10);
    Note("size-missing", FilFileSize(P("\\NONE.TXT"), size));
    Note("size-missing-path", FilFileSize(P("\\NODIR\\X.TXT"), size));
    Note("size-directory", FilFileSize(P("\\SUBDIR"), size));
    Note("rmdir-not-empty", FilRemoveDir(P("\\SUBDIR")));
    Note("rmdir-missing", FilRemoveDir(P("\\NODIR")));
    Note("rmdir-file", FilRemoveDir(P("\\DATA.TXT")));
    // 63 includes the directory bit, so a MADE that was left behind would be found and turn the
    // answer to 0.
    Note("rmdir-made", FilMakeDir(P("\\MADE")) == 0 && FilRemoveDir(P("\\MADE")) == 0 &&
                           FilFindFirst(P("\\MADE"), 63) != 0);
    u32 free, cluster;
    // Drives are numbered from 1: A gives 'A' - 'A' + 1 = 1. The amount of free space differs
    // between disks, so only a plausible cluster size of at least one 512-byte sector is asked
    // for.
    Note("free-space", DrvFreeSpace(u8(drive - 'A' + 1), free, cluster) && cluster >= 512);
    // 17 is drive Q, the same missing drive as in the other groups.
    Note("free-space-unknown-drive", DrvFreeSpace(17, free, cluster));
}

}  // namespace

void ProgramMain() {
    Text tail;
    PrcCommandLine(tail);
    // The first character that is not a blank names the drive and the rest is ignored; with an
    // empty command line it stays A.
    for (u16 i = 0; i < tail.len; ++i)
        if (tail.ch[i] != ' ') {
            // Letters are made upper case, 'a' being 97 and 97 - 32 = 65 'A', because Directories
            // computes the drive number from the letter.
            drive = tail.ch[i] >= 'a' && tail.ch[i] <= 'z' ? char(tail.ch[i] - 32) : tail.ch[i];
            break;
        }
    Put("setup ");
    Put(MakeFile("\\DATA.TXT", "0123456789") == 0 ? "0\r\n" : "1\r\n");
    // Works only if SUBDIR is already there, as a create makes no directories. The result is not
    // noted, but a failure would show in open-slashes and open-relative.
    MakeFile("\\SUBDIR\\INNER.TXT", "inner");
    MakeFile("\\LONGNAME.TXT", "abc");
    Opens();
    Creates();
    Finds();
    Presets();
    Attributes();
    Deletes();
    Renames();
    Directories();
    u16 h, done;
    Text result;
    TextSet(result, "C:\\RESULT.TXT");
    // Without a result file nothing can be compared, so the program ends with 1 instead of 0.
    if (FilCreate(result, 0, h)) PrcExit(1);
    FilWrite(h, report, reportLen, done);
    FilClose(h);
}
