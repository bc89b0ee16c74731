// INSTALL X: puts the programs into X:\MIRSANT and makes whatever of the
// set-up is missing there. The first time, that is everything: the drive's
// own AUTOEXEC.BAT and CONFIG.SYS are kept as AUTOEXEC.ORG and CONFIG.ORG and
// become every one of the ten configurations, so that no switch can break the
// machine before the user has edited a slot. Later runs renew the programs
// and make only what is missing: a slot file from the .ORG pair, the list
// with the standard names, the settings. A configuration file that is there
// is never written over or deleted, so a repair loses no edit.
//
// A power cut must never leave a half-written file under a name of its own.
// So every file is written whole as INSTALL.TMP and only then renamed; an old
// program first steps aside under a backup name, which the next run puts back
// or removes. MIRSANT.DAT, whose presence tells the menu's batch file that
// the set-up is there, comes last. A failure takes back what this run made,
// and only that; the room is checked before anything is written.
#include "common/command_words.h"
#include "common/exit_codes.h"
#include "common/file_entries.h"
#include "common/paths.h"
#include "console/console.h"
#include "generated/kit_files.h"
#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"
#include "tools/install/install_files.h"
#include "tools/install/install_text.h"

const char programUsage[] = "install X:    install Mirsant into X:\\MIRSANT\n";

namespace {

// Where the bytes of a file INSTALL puts in place come from.
enum Source : u8 {
    FromProgram,    // the floppy's file of that name
    FromMenuBatch,  // the floppy's MENU.BAT, with full paths
    FromStartFile,  // the target's AUTOEXEC.BAT or CONFIG.SYS (empty when there is none)
    FromOriginal,   // AUTOEXEC.ORG or CONFIG.ORG in the target directory
    FromText,       // the step's text
};

struct Step {
    const char* name;  // in the target directory; for a program also on the floppy
    Source source;
    u8 pair;           // FromStartFile, FromOriginal: 0 AUTOEXEC, 1 CONFIG
    const char* text;  // FromText
};

// Slot n's name says n, since the list shows names alone and the keys 1 to
// 0 choose by number.
const char listText[] =
    "Eigene Einrichtung (Original)\r\n"
    "Kopie 2 der eigenen Einrichtung\r\n"
    "Kopie 3 der eigenen Einrichtung\r\n"
    "Kopie 4 der eigenen Einrichtung\r\n"
    "Kopie 5 der eigenen Einrichtung\r\n"
    "Kopie 6 der eigenen Einrichtung\r\n"
    "Kopie 7 der eigenen Einrichtung\r\n"
    "Kopie 8 der eigenen Einrichtung\r\n"
    "Kopie 9 der eigenen Einrichtung\r\n"
    "Kopie 10 der eigenen Einrichtung\r\n";

const char settingsText[] =
    "# MIRSANT.CFG - Einstellungen des Startmenüs (von INSTALL geschrieben)\r\n"
    "# 1. Einstellung: Aufruf des Editors\r\n"
    "EDIT\r\n"
    "# 2. Einstellung: X = der Editor bekommt alle drei Dateien in einem Aufruf\r\n"
    "-\r\n"
    "# 3. Einstellung: X = der Editor wird für jede Datei einzeln aufgerufen\r\n"
    "X\r\n";

// The kit's files (cmake/Kit.cmake) from INSTALL's own directory: the
// programs and the images as they are, MENU.BAT rewritten.
#define INSTALL_COPY(name) {name, FromProgram, 0, nullptr},
#define INSTALL_BATCH(name) {name, FromMenuBatch, 0, nullptr},

// In this order: the .ORG pair before the slots made from it, MENU.BAT after
// the programs it calls, MIRSANT.DAT last.
const Step steps[] = {
    {"AUTOEXEC.ORG", FromStartFile, 0, nullptr}, {"CONFIG.ORG", FromStartFile, 1, nullptr},
    {"AUTOEXEC.001", FromOriginal, 0, nullptr},  {"CONFIG.001", FromOriginal, 1, nullptr},
    {"AUTOEXEC.002", FromOriginal, 0, nullptr},  {"CONFIG.002", FromOriginal, 1, nullptr},
    {"AUTOEXEC.003", FromOriginal, 0, nullptr},  {"CONFIG.003", FromOriginal, 1, nullptr},
    {"AUTOEXEC.004", FromOriginal, 0, nullptr},  {"CONFIG.004", FromOriginal, 1, nullptr},
    {"AUTOEXEC.005", FromOriginal, 0, nullptr},  {"CONFIG.005", FromOriginal, 1, nullptr},
    {"AUTOEXEC.006", FromOriginal, 0, nullptr},  {"CONFIG.006", FromOriginal, 1, nullptr},
    {"AUTOEXEC.007", FromOriginal, 0, nullptr},  {"CONFIG.007", FromOriginal, 1, nullptr},
    {"AUTOEXEC.008", FromOriginal, 0, nullptr},  {"CONFIG.008", FromOriginal, 1, nullptr},
    {"AUTOEXEC.009", FromOriginal, 0, nullptr},  {"CONFIG.009", FromOriginal, 1, nullptr},
    {"AUTOEXEC.010", FromOriginal, 0, nullptr},  {"CONFIG.010", FromOriginal, 1, nullptr},
    {"MIRSANT.CFG", FromText, 0, settingsText},
    MIRSANT_KIT_PROGRAM(INSTALL_COPY) MIRSANT_KIT_IMAGES(INSTALL_COPY) MIRSANT_KIT_BATCH(INSTALL_BATCH)
    {"MIRSANT.DAT", FromText, 0, listText},
};
enum : u16 {
    StepCount = sizeof steps / sizeof steps[0],
    FirstSlotStep = 2,
    SettingsStep = FirstSlotStep + 20,
    ListStep = StepCount - 1,
};

// What the run does with a step's file: leaves it (a configuration file that
// is there, a program that already holds the new bytes), makes it where
// there is none, or renews it.
enum Action : u8 { Keep, Make, Renew };

Text sourceDir, targetRoot, targetDir, temp;  // "A:", "C:", "C:\MIRSANT", "C:\MIRSANT\INSTALL.TMP"
u32 neededBytes = 0, freeBytes = 0;            // for the run, on the target drive

// The plan, then the run so far, for the closing text and the way out of a
// failure.
Action action[StepCount];
u32 stepBytes[StepCount];
bool made[StepCount];
bool writing = false, madeDirectory = false, recovered = false, renewedSome = false;
bool listDamaged = false, listSetAside = false;
Text setAside;  // where a damaged list goes: "C:\MIRSANT\MIRSANT.ALT"

bool IsProgram(const Step& s) { return s.source == FromProgram || s.source == FromMenuBatch; }
bool FoundConfiguration() {
    for (u16 i = 0; i < StepCount; ++i)
        if (!IsProgram(steps[i]) && action[i] == Keep) return true;
    return listSetAside;
}

void TargetPath(Text& out, u16 i) { JoinPath(out, targetDir, steps[i].name); }

// The name an old program steps aside under while its new copy takes its
// place: the first letter of the extension becomes "~" (MIRSANT.~OM).
void BackupPath(Text& out, u16 i) {
    TargetPath(out, i);
    for (u16 k = out.len; k-- > 0;)
        if (out.ch[k] == '.') {
            out.ch[k + 1] = '~';
            break;
        }
}

// The usage: asked for with /? (code 0), or after a wrong parameter.
[[noreturn]] void Usage(bool asked) {
    SayUsage();
    if (!asked) ConWriteLine("Es wurde nichts verändert.");
    PrcExit(asked ? InstallDone : InstallUsage);
}

// Takes back what this run made: the files it put where there were none,
// the temporary, a list it set aside, the directory when it made it.
// Programs it renewed stay: each is whole, and the old ones are gone.
void TakeBack() {
    if (!writing) return;
    RemoveEntry(temp, FileOrDirectory);
    for (u16 i = 0; i < StepCount; ++i) {
        if (!made[i]) continue;
        Text path;
        TargetPath(path, i);
        RemoveEntry(path, FileOrDirectory);
    }
    if (listSetAside && !made[ListStep]) {
        Text list;
        TargetPath(list, ListStep);
        FilRename(setAside, list);
    }
    if (madeDirectory) FilRemoveDir(targetDir);
}

bool MadeAny() {
    for (bool m : made)
        if (m) return true;
    return madeDirectory;
}

// The last lines of a failure: what the disk holds now.
[[noreturn]] void SayOutcomeAndExit() {
    if (!MadeAny() && !renewedSome) {
        ConWriteLine(recovered ? "Aufgeräumt ist nur, was ein abgebrochener Lauf hinterlassen hatte."
                               : "Es wurde nichts verändert.");
    } else {
        if (MadeAny()) ConWriteLine("Was dieser Lauf angelegt hatte, ist wieder entfernt.");
        ConWriteLine(FoundConfiguration() ? "Konfigurationen, Namen und Einstellungen sind unverändert."
                                          : "AUTOEXEC.BAT und CONFIG.SYS des Laufwerks sind unverändert.");
    }
    PrcExit(InstallFailed);
}

// what: the file or step; error: its error number.
[[noreturn]] void Fail(const char* what, const Text& path, u16 error) {
    Text line;
    TextSet(line, "INSTALL ist gescheitert: ");
    TextAppend(line, what);
    TextAppendText(line, path);
    ConWriteTextLine(line);
    TextSet(line, "  ");
    AppendWords(line, path, error);
    ConWriteTextLine(line);
    if (error == ErrorDiskFull) SayRoom(", frei waren ", neededBytes, freeBytes);
    TakeBack();
    SayOutcomeAndExit();
}

// A failure before anything was written, with its reason.
[[noreturn]] void Refuse(const char* reason, const Text& path, const char* more) {
    Text line;
    TextSet(line, "INSTALL ist gescheitert: ");
    TextAppend(line, reason);
    TextAppendText(line, path);
    TextAppend(line, more);
    ConWriteTextLine(line);
    if (neededBytes) SayRoom(", frei sind ", neededBytes, freeBytes);
    SayOutcomeAndExit();
}

// The one parameter, "X:" or "X:\"; "/?" asks for the usage; anything else,
// a second word among it, is a usage error.
void ReadTarget() {
    // Static, off the stack frame: the program stays smaller so.
    static Text line, word, more;
    PrcCommandLine(line);
    NextWord(line, NextWord(line, 0, word, SpaceBlanks), more, SpaceBlanks);
    const bool alone = more.len == 0;
    const u16 n = word.len;
    if (alone && n == 2 && word.ch[0] == '/' && word.ch[1] == '?') Usage(true);
    const char drive = UpperAscii(word.ch[0]);
    if (!alone || n < 2 || n > 3 || drive < 'A' || drive > 'Z' || word.ch[1] != ':' || (n == 3 && word.ch[2] != '\\'))
        Usage(false);
    TextClear(targetRoot);
    TextAppendChar(targetRoot, drive);
    TextAppendChar(targetRoot, ':');
    JoinPath(targetDir, targetRoot, "MIRSANT");
    JoinPath(temp, targetDir, "INSTALL.TMP");
}

// The directory INSTALL.COM was started from.
void ReadSourceDir() { ProgramDirectory(sourceDir); }

u8 TargetDrive() { return u8(targetRoot.ch[0] - 'A' + 1); }

// The target drive's free room and its cluster size, or the end of the run.
void ReadFreeSpace(u32& cluster) {
    if (!DrvFreeSpace(TargetDrive(), freeBytes, cluster)) Refuse("das Laufwerk ", targetRoot, " fehlt oder ist nicht bereit.");
}

// The target's start files are read at boot only from the drive DOS started
// from; INSTALL still does its work, the user may mean to boot from there.
void WarnUnlessBootDrive() {
    const u8 boot = DrvBootDrive();
    if (boot == 0 || boot == TargetDrive()) return;
    Text bootRoot;
    TextClear(bootRoot);
    TextAppendChar(bootRoot, char('A' + boot - 1));
    TextAppendChar(bootRoot, ':');
    SayNotTheBootDrive(bootRoot, targetRoot);
}

// What a run that was cut left: a program stepped aside goes back under its
// name (or away, when its new copy has the name), and the temporary, whose
// room the run counts on, goes.
void Recover() {
    if (!FileOrDirectoryExists(targetDir)) return;
    for (u16 i = 0; i < StepCount; ++i) {
        if (!IsProgram(steps[i])) continue;
        Text path, backup;
        TargetPath(path, i);
        BackupPath(backup, i);
        bool acted;
        if (u16 e = RestoreBackup(path, backup, acted)) Fail("beim Aufräumen von ", backup, e);
        recovered = recovered || acted;
    }
    if (FileOrDirectoryExists(temp)) {
        FilSetAttributes(temp, DosAttrArchive);
        if (u16 e = FilDelete(temp)) Fail("beim Aufräumen von ", temp, e);
        recovered = true;
    }
}

// The name a damaged list is kept under: the first free of MIRSANT.ALT and
// MIRSANT.AL2 to .AL9, since an earlier repair may have used one.
void ChooseSetAsideName(const Text& list) {
    for (char n = '1'; n <= '9'; ++n) {
        JoinPath(setAside, targetDir, "MIRSANT.ALT");
        if (n > '1') setAside.ch[setAside.len - 1] = n;
        if (!FileOrDirectoryExists(setAside)) return;
    }
    Refuse("für die beschädigte ", list, " ist kein Name frei (MIRSANT.ALT bis .AL9).");
}

// The list that is there: whole, or damaged (the menu rejects fewer than ten
// lines), which is set aside and made anew.
Action ListAction(const Text& list) {
    if (!FileOrDirectoryExists(list)) return Make;
    u16 lines;
    if (u16 e = CountListLines(list, lines)) Fail("beim Lesen von ", list, e);
    if (lines >= 10) return Keep;
    listDamaged = true;
    ChooseSetAsideName(list);
    return Make;
}

// A file the step copies must be there and readable before anything is
// written; its bytes are what the step writes.
u32 ReadableSize(const Text& from) {
    u32 bytes;
    if (u16 e = ReadableBytes(from, bytes)) Fail("beim Lesen von ", from, e);
    return bytes;
}

void StartFilePath(Text& out, u16 pair) { JoinPath(out, targetRoot, pair ? "CONFIG.SYS" : "AUTOEXEC.BAT"); }

// What step i will do and how many bytes it writes. A program missing on the
// floppy, or a user's file DOS lists but will not give out, ends the run
// here, before anything is written.
void PlanStep(u16 i) {
    const Step& s = steps[i];
    Text to, from;
    TargetPath(to, i);
    const bool there = FileOrDirectoryExists(to);
    action[i] = there ? Keep : Make;
    if (s.source == FromText) {
        if (i == ListStep) action[i] = ListAction(to);
        stepBytes[i] = CStrLength(s.text);
    } else if (s.source == FromStartFile) {
        StartFilePath(from, s.pair);
        stepBytes[i] = !there && FileOrDirectoryExists(from) ? ReadableSize(from) : 0;
    } else if (s.source == FromOriginal) {
        const u16 original = s.pair;  // the .ORG steps come first, in pair order
        TargetPath(from, original);
        stepBytes[i] = there ? 0 : action[original] == Make ? stepBytes[original] : ReadableSize(from);
    } else if (s.source == FromProgram) {
        JoinPath(from, sourceDir, s.name);
        u16 e = FilFileSize(from, stepBytes[i]);
        if (e == DosErrNoMoreFiles) e = DosErrFileNotFound;
        if (e) Fail(e == DosErrFileNotFound ? "es fehlt " : "beim Lesen von ", from, e);
        bool same = false;
        if (there)
            if (u16 e2 = SameBytes(from, to, same)) Fail("beim Lesen von ", to, e2);
        action[i] = !there ? Make : same ? Keep : Renew;
    } else {
        JoinPath(from, sourceDir, s.name);
        BatchSink sink = {0, 0, false, 0};
        u16 handle = 0;
        if (there && FilOpen(to, DosOpenRead, handle) == 0) sink.compare = handle;
        bool readFailed;
        const u16 e = WriteMenuBatch(from, targetDir, sink, readFailed);
        if (handle) FilClose(handle);
        if (e && readFailed) Fail(e == DosErrFileNotFound ? "es fehlt " : "beim Lesen von ", from, e);
        if (e) Fail("beim Lesen von ", to, e);
        stepBytes[i] = sink.bytes;
        action[i] = !there ? Make : handle && !sink.differs ? Keep : Renew;
    }
}

// Space rounded up to whole clusters.
u32 Clusters(u32 bytes, u32 cluster) { return (bytes + cluster - 1) / cluster * cluster; }

// The most room the run takes at once on the target: each new file is written
// in full before the old one of its name gives its room back, and the
// directory grows by the names it gets.
void MeasureRoom(u32 cluster) {
    u32 entries = FileOrDirectoryExists(targetDir) ? 1 : 3;  // the temporary; ".", ".." of a new directory
    u32 taken = 0, peak = 0;
    for (u16 i = 0; i < StepCount; ++i) {
        if (action[i] == Keep) continue;
        if (action[i] == Make) ++entries;
        taken += Clusters(stepBytes[i], cluster);
        if (taken > peak) peak = taken;
        if (action[i] == Renew) {
            Text to;
            TargetPath(to, i);
            const u32 old = Clusters(FileBytes(to), cluster);
            taken = taken > old ? taken - old : 0;
        }
    }
    neededBytes = peak + Clusters(entries * 32, cluster);
}

// One file in place: written whole as the temporary, then renamed.
void RunStep(u16 i) {
    const Step& s = steps[i];
    Text from, to, backup;
    TargetPath(to, i);
    BackupPath(backup, i);
    bool readFailed = false;
    u16 e;
    if (s.source == FromText) {
        e = WriteNewFile(temp, s.text);
    } else if (s.source == FromMenuBatch) {
        JoinPath(from, sourceDir, s.name);
        BatchSink sink = {0, 0, false, 0};
        e = FilCreate(temp, 0, sink.out);
        if (!e) {
            e = WriteMenuBatch(from, targetDir, sink, readFailed);
            const u16 closed = FilClose(sink.out);
            if (!e) e = closed;
            if (e) FilDelete(temp);
        }
    } else {
        if (s.source == FromProgram) JoinPath(from, sourceDir, s.name);
        else if (s.source == FromOriginal) TargetPath(from, s.pair);
        else StartFilePath(from, s.pair);
        const bool empty = s.source == FromStartFile && stepBytes[i] == 0 && !FileOrDirectoryExists(from);
        e = CopyNewFile(empty ? nullptr : &from, temp, readFailed);
    }
    if (e) Fail(readFailed ? "beim Lesen von " : "beim Schreiben von ", readFailed ? from : to, e);
    if (i == ListStep && listDamaged) {
        if ((e = FilRename(to, setAside))) Fail("beim Umbenennen von ", to, e);
        listSetAside = true;
    }
    if ((e = ReplaceWith(temp, to, backup))) Fail("beim Schreiben von ", to, e);
    made[i] = action[i] == Make;
    renewedSome = renewedSome || action[i] == Renew;
}

void SayFinished() {
    InstallOutcome o;
    o.listWasThere = action[ListStep] == Keep || listDamaged;
    o.listMade = made[ListStep];
    o.listSetAside = listSetAside;
    TextClear(o.setAsideName);
    for (u16 k = u16(LastBackslash(setAside) + 1); listSetAside && k < setAside.len; ++k)
        TextAppendChar(o.setAsideName, setAside.ch[k]);
    o.settingsMade = made[SettingsStep];
    for (u16 k = 0; k < 2; ++k) {
        o.originalMade[k] = made[k];
        Text start;
        StartFilePath(start, k);
        o.startFileMissing[k] = made[k] && !FileOrDirectoryExists(start);
    }
    o.slotsMade = 0;
    for (u16 b = 0; b < 20; ++b)
        if (made[FirstSlotStep + b]) o.slotsMade |= 1ul << b;
    o.programsWritten = renewedSome;
    for (u16 i = 0; i < StepCount; ++i)
        if (IsProgram(steps[i]) && made[i]) o.programsWritten = true;
    o.foundConfiguration = FoundConfiguration();
    SayDone(o, targetRoot, targetDir);
}

}  // namespace

void ProgramMain() {
    ConStart();
    ReadTarget();
    ReadSourceDir();
    u32 cluster;
    ReadFreeSpace(cluster);
    WarnUnlessBootDrive();
    Recover();
    // What the cut run left has given its room back.
    if (recovered) ReadFreeSpace(cluster);

    for (u16 i = 0; i < StepCount; ++i) PlanStep(i);
    MeasureRoom(cluster ? cluster : 1);
    if (neededBytes > freeBytes) Refuse("auf ", targetRoot, " ist zu wenig Platz.");
    writing = true;
    if (!FileOrDirectoryExists(targetDir)) {
        if (u16 e = FilMakeDir(targetDir)) Fail("beim Anlegen von ", targetDir, e);
        madeDirectory = true;
    }
    for (u16 i = 0; i < StepCount; ++i)
        if (action[i] != Keep) RunStep(i);

    SayFinished();
}
