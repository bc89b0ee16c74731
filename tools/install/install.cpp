// INSTALL X: copies the programs into X:\MIRSANT. On a first install (no
// MIRSANT.DAT there yet) the drive's own AUTOEXEC.BAT and CONFIG.SYS become
// every one of the ten configurations, so that no switch can break the
// machine before the user has edited a slot, and are kept as AUTOEXEC.ORG
// and CONFIG.ORG. An update replaces the programs alone: the .ORG files,
// configurations, names and settings stay.
//
// A power cut must never leave a half set that a later INSTALL takes for a
// finished one. So every file is written whole under a temporary name and
// only then renamed to its own, and MIRSANT.DAT, whose presence makes the
// next run an update, comes last: until it is there, the next INSTALL starts
// the first install again from the user's own start files, which no run
// touches. A failure takes back what the failing first install made, its
// directory included; the room is checked before anything is written.
#include "console/console.h"
#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"
#include "tools/install/install_files.h"
#include "tools/install/install_text.h"

const char programUsage[] = "install X:    install Mirsant into X:\\MIRSANT\n";

namespace {

enum { ExitHelp = 0, ExitUsage = 1, ExitFailed = 2 };

// Where the bytes of a file INSTALL puts in place come from.
enum Source : u8 { FromProgram, FromMenuBatch, FromAutoexec, FromConfig, FromText };

struct Step {
    const char* name;  // in the target directory; for a program also on the floppy
    Source source;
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

// A first install runs every step in this order; an update only the
// programs. MENU.BAT comes after the programs it calls, MIRSANT.DAT last.
const Step steps[] = {
    {"AUTOEXEC.ORG", FromAutoexec, nullptr}, {"CONFIG.ORG", FromConfig, nullptr},
    {"AUTOEXEC.001", FromAutoexec, nullptr}, {"CONFIG.001", FromConfig, nullptr},
    {"AUTOEXEC.002", FromAutoexec, nullptr}, {"CONFIG.002", FromConfig, nullptr},
    {"AUTOEXEC.003", FromAutoexec, nullptr}, {"CONFIG.003", FromConfig, nullptr},
    {"AUTOEXEC.004", FromAutoexec, nullptr}, {"CONFIG.004", FromConfig, nullptr},
    {"AUTOEXEC.005", FromAutoexec, nullptr}, {"CONFIG.005", FromConfig, nullptr},
    {"AUTOEXEC.006", FromAutoexec, nullptr}, {"CONFIG.006", FromConfig, nullptr},
    {"AUTOEXEC.007", FromAutoexec, nullptr}, {"CONFIG.007", FromConfig, nullptr},
    {"AUTOEXEC.008", FromAutoexec, nullptr}, {"CONFIG.008", FromConfig, nullptr},
    {"AUTOEXEC.009", FromAutoexec, nullptr}, {"CONFIG.009", FromConfig, nullptr},
    {"AUTOEXEC.010", FromAutoexec, nullptr}, {"CONFIG.010", FromConfig, nullptr},
    {"MIRSANT.CFG", FromText, settingsText},
    {"MIRSANT.COM", FromProgram, nullptr},   {"COUNTDWN.COM", FromProgram, nullptr},
    {"POWEROFF.COM", FromProgram, nullptr},  {"WAITKEY.COM", FromProgram, nullptr},
    {"COLDBOOT.COM", FromProgram, nullptr},  {"WARMBOOT.COM", FromProgram, nullptr},
    {"MENUFAIL.COM", FromProgram, nullptr},  {"NOTICE.COM", FromProgram, nullptr},
    {"CFGCHECK.COM", FromProgram, nullptr},  {"MIRSANT.BLD", FromProgram, nullptr},
    {"MENU.BAT", FromMenuBatch, nullptr},
    {"MIRSANT.DAT", FromText, listText},
};
enum : u16 { StepCount = sizeof steps / sizeof steps[0], ListStep = StepCount - 1 };

Text sourceDir, targetRoot, targetDir, temp;  // "A:", "C:", "C:\MIRSANT", "C:\MIRSANT\INSTALL.TMP"
u32 neededBytes = 0, freeBytes = 0;            // for the run, on the target drive

// The run so far, for the way out of a failure.
bool firstInstall = false, writing = false, madeDirectory = false;
u16 stepsDone = 0;

// The usage: asked for with /? (code 0), or after a wrong parameter.
[[noreturn]] void Usage(bool asked) {
    SayUsage();
    if (!asked) ConWriteLine("Es wurde nichts verändert.");
    PrcExit(asked ? ExitHelp : ExitUsage);
}

// Takes back what a failing first install made: the files it put in place,
// the temporary, the directory when this run made it.
void TakeBack() {
    if (!writing) return;
    RemoveFile(temp);
    if (!firstInstall) return;
    for (u16 i = 0; i < stepsDone; ++i) {
        Text made;
        JoinPath(made, targetDir, steps[i].name);
        RemoveFile(made);
    }
    if (madeDirectory) FilRemoveDir(targetDir);
}

// The last lines of a failure: what the disk holds now.
[[noreturn]] void SayOutcomeAndExit(bool changed) {
    if (!changed) {
        ConWriteLine("Es wurde nichts verändert.");
    } else if (firstInstall) {
        ConWriteLine("Was dieser Lauf angelegt hatte, ist wieder entfernt.");
        ConWriteLine("AUTOEXEC.BAT und CONFIG.SYS des Laufwerks sind unverändert.");
    } else {
        ConWriteLine("Konfigurationen, Namen und Einstellungen sind unverändert.");
    }
    PrcExit(ExitFailed);
}

// what: the file or step; error: its error number.
[[noreturn]] void Fail(const char* what, const Text& path, u16 error) {
    const bool changed = stepsDone > 0 || madeDirectory;
    TakeBack();
    Text line;
    TextSet(line, "INSTALL ist gescheitert: ");
    TextAppend(line, what);
    TextAppendText(line, path);
    ConWriteTextLine(line);
    TextSet(line, "  ");
    AppendWords(line, path, error);
    ConWriteTextLine(line);
    if (error == DiskFullError) SayRoom(", frei waren ", neededBytes, freeBytes);
    SayOutcomeAndExit(changed);
}

// A failure before anything was written, with its reason.
[[noreturn]] void Refuse(const char* reason, const char* more) {
    Text line;
    TextSet(line, "INSTALL ist gescheitert: ");
    TextAppend(line, reason);
    TextAppendText(line, targetRoot);
    TextAppend(line, more);
    ConWriteTextLine(line);
    if (neededBytes) SayRoom(", frei sind ", neededBytes, freeBytes);
    SayOutcomeAndExit(false);
}

// The one parameter, "X:" or "X:\"; "/?" asks for the usage; anything else
// is a usage error.
void ReadTarget() {
    Text line;
    PrcCommandLine(line);
    u16 i = 0, end = line.len;
    while (i < end && line.ch[i] == ' ') ++i;
    while (end > i && line.ch[end - 1] == ' ') --end;
    u16 n = u16(end - i);
    char drive = line.ch[i];
    if (n == 2 && drive == '/' && line.ch[i + 1] == '?') Usage(true);
    drive = UpperAscii(drive);
    if (n < 2 || n > 3 || drive < 'A' || drive > 'Z' || line.ch[i + 1] != ':' || (n == 3 && line.ch[i + 2] != '\\'))
        Usage(false);
    TextClear(targetRoot);
    TextAppendChar(targetRoot, drive);
    TextAppendChar(targetRoot, ':');
    JoinPath(targetDir, targetRoot, "MIRSANT");
    JoinPath(temp, targetDir, "INSTALL.TMP");
}

// The directory INSTALL.COM was started from.
void ReadSourceDir() {
    PrcProgramPath(sourceDir);
    TextCut(sourceDir, LastBackslash(sourceDir));
}

// Where an update starts: the first program, as the table orders them.
u16 FirstProgramStep() {
    u16 i = 0;
    while (steps[i].source != FromProgram) ++i;
    return i;
}

u8 TargetDrive() { return u8(targetRoot.ch[0] - 'A' + 1); }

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

void StepPath(Text& out, const Step& s) {
    if (s.source == FromAutoexec || s.source == FromConfig)
        JoinPath(out, targetRoot, s.source == FromAutoexec ? "AUTOEXEC.BAT" : "CONFIG.SYS");
    else
        JoinPath(out, sourceDir, s.name);
}

// Space rounded up to whole clusters.
u32 Clusters(u32 bytes, u32 cluster) { return (bytes + cluster - 1) / cluster * cluster; }

// The room the steps first to last - 1 take at most at once on the target: each
// new file is written in full before the old one of its name gives its room
// back, and the directory grows by the names it gets. A program missing on
// the floppy ends the run here.
void MeasureSteps(u16 first, u16 last, u32 cluster) {
    u32 entries = EntryExists(targetDir) ? 1 : 3;  // the temporary; ".", ".." of a new directory
    u32 taken = 0, peak = 0;
    for (u16 i = first; i < last; ++i) {
        const Step& s = steps[i];
        Text from, to;
        StepPath(from, s);
        JoinPath(to, targetDir, s.name);
        u32 size = 0;
        u16 e = 0;
        if (s.source == FromProgram) e = FilFileSize(from, size);
        else if (s.source == FromMenuBatch) e = WriteMenuBatch(from, targetDir, nullptr, size);
        else if (s.source == FromText) size = CStrLength(s.text);
        else size = FileBytes(from);
        if (e == DosErrNoMoreFiles) e = DosErrFileNotFound;
        if (e) Fail(e == DosErrFileNotFound ? "es fehlt " : "beim Lesen von ", from, e);
        if (!EntryExists(to)) ++entries;
        taken += Clusters(size, cluster);
        if (taken > peak) peak = taken;
        const u32 old = Clusters(FileBytes(to), cluster);
        taken = taken > old ? taken - old : 0;
    }
    neededBytes = peak + Clusters(entries * 32, cluster);
}

// One file in place: written whole as the temporary, then renamed.
void RunStep(u16 i) {
    const Step& s = steps[i];
    Text from, to;
    StepPath(from, s);
    JoinPath(to, targetDir, s.name);
    u32 bytes;
    u16 e = s.source == FromProgram     ? CopyNewFile(from, temp, false)
            : s.source == FromMenuBatch ? WriteMenuBatch(from, targetDir, &temp, bytes)
            : s.source == FromText      ? WriteNewFile(temp, s.text)
                                        : CopyNewFile(from, temp, true);
    if (!e) e = ReplaceWith(temp, to);
    if (e) Fail("beim Schreiben von ", to, e);
    stepsDone = u16(i + 1);
}

}  // namespace

void ProgramMain() {
    ConStart();
    ReadTarget();
    ReadSourceDir();
    u32 cluster;
    if (!DrvFreeSpace(TargetDrive(), freeBytes, cluster)) Refuse("das Laufwerk ", " fehlt oder ist nicht bereit.");
    WarnUnlessBootDrive();

    Text list;
    JoinPath(list, targetDir, "MIRSANT.DAT");
    firstInstall = !EntryExists(list);
    const u16 first = firstInstall ? 0 : FirstProgramStep(), last = firstInstall ? StepCount : ListStep;
    MeasureSteps(first, last, cluster ? cluster : 1);
    if (neededBytes > freeBytes) Refuse("auf ", " ist zu wenig Platz.");
    writing = true;
    if (!EntryExists(targetDir)) {
        if (u16 e = FilMakeDir(targetDir)) Fail("beim Anlegen von ", targetDir, e);
        madeDirectory = true;
    }
    RemoveFile(temp);  // left by a run that was cut
    for (u16 i = first; i < last; ++i) RunStep(i);

    SayDone(firstInstall, targetRoot, targetDir);
}
