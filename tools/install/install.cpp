// INSTALL X: copies the programs into X:\MIRSANT. On a first install (no
// MIRSANT.DAT there yet) the drive's own AUTOEXEC.BAT and CONFIG.SYS become
// every one of the ten configurations, so that no switch can break the
// machine before the user has edited a slot, and are kept as AUTOEXEC.ORG
// and CONFIG.ORG. Nothing existing is overwritten but the programs: the
// .ORG files, configurations, names and settings stay. When a step fails,
// every configuration file this run made is removed again, so no half set
// is left; MIRSANT.DAT, which decides "first install", is written last.
#include "console/console.h"
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"
#include "tools/install/install_files.h"
#include "tools/install/menu_paths.h"
#include "tools/menufail/failure_text.h"

const char programUsage[] = "install X:    install Mirsant into X:\\MIRSANT\n";

namespace {

enum { ExitUsage = 1, ExitFailed = 2 };

const char* const programFiles[] = {
    "MIRSANT.COM", "COUNTDWN.COM", "POWEROFF.COM", "WAITKEY.COM", "COLDBOOT.COM",
    "WARMBOOT.COM", "MENUFAIL.COM", "NOTICE.COM", "MIRSANT.BLD", "MENU.BAT",
};
enum { ProgramCount = sizeof programFiles / sizeof programFiles[0] };

const char* const slotExtensions[] = {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010"};

const char listText[] =
    "Eigene Einrichtung (Original)\r\n"
    "Kopie der eigenen Einrichtung\r\n"
    "Kopie der eigenen Einrichtung\r\n"
    "Kopie der eigenen Einrichtung\r\n"
    "Kopie der eigenen Einrichtung\r\n"
    "Kopie der eigenen Einrichtung\r\n"
    "Kopie der eigenen Einrichtung\r\n"
    "Kopie der eigenen Einrichtung\r\n"
    "Kopie der eigenen Einrichtung\r\n"
    "Kopie der eigenen Einrichtung\r\n";

const char settingsText[] =
    "# MIRSANT.CFG - Einstellungen des Startmenüs (von INSTALL geschrieben)\r\n"
    "# 1. Einstellung: Aufruf des Editors\r\n"
    "EDIT\r\n"
    "# 2. Einstellung: X = der Editor bekommt alle drei Dateien in einem Aufruf\r\n"
    "-\r\n"
    "# 3. Einstellung: X = der Editor wird für jede Datei einzeln aufgerufen\r\n"
    "X\r\n";

Text sourceDir, targetRoot, targetDir;  // "A:", "C:", "C:\MIRSANT"

// The configuration files a first install makes, in the order made; a
// failure removes the ones this run has made.
Text made[24];
u16 madeCount = 0;

void Say(const char* s) {
    ConWrite(s);
    ConLineEnd();
}

[[noreturn]] void Usage() {
    Say("Aufruf: INSTALL Laufwerk:          zum Beispiel: INSTALL C:");
    Say("Kopiert Mirsant nach Laufwerk:\\MIRSANT. Beim ersten Mal werden AUTOEXEC.BAT");
    Say("und CONFIG.SYS des Laufwerks zu allen zehn Konfigurationen und als");
    Say("AUTOEXEC.ORG und CONFIG.ORG aufbewahrt. Ein weiteres INSTALL erneuert nur");
    Say("die Programme. Es wurde nichts verändert.");
    PrcExit(ExitUsage);
}

// what: the file or step; error: its error number.
[[noreturn]] void Fail(const char* what, const Text& path, u16 error) {
    for (u16 i = madeCount; i > 0; --i) FilDelete(made[i - 1]);
    Text line;
    TextSet(line, "INSTALL ist gescheitert: ");
    TextAppend(line, what);
    TextAppendText(line, path);
    ConWriteText(line);
    ConLineEnd();
    TextSet(line, "  ");
    AppendFailureWords(line, error);
    ConWriteText(line);
    ConLineEnd();
    if (madeCount) Say("Die dabei angelegten Konfigurationsdateien sind wieder entfernt.");
    Say("Vorhandene Konfigurationen und .ORG-Dateien sind unverändert.");
    PrcExit(ExitFailed);
}

// The one parameter, "X:" or "X:\"; anything else is a usage error.
void ReadTarget() {
    Text line;
    PrcCommandLine(line);
    u16 i = 0, end = line.len;
    while (i < end && line.ch[i] == ' ') ++i;
    while (end > i && line.ch[end - 1] == ' ') --end;
    u16 n = u16(end - i);
    char drive = line.ch[i];
    if (drive >= 'a' && drive <= 'z') drive = char(drive - 32);
    if (n < 2 || n > 3 || drive < 'A' || drive > 'Z' || line.ch[i + 1] != ':' || (n == 3 && line.ch[i + 2] != '\\'))
        Usage();
    TextClear(targetRoot);
    TextAppendChar(targetRoot, drive);
    TextAppendChar(targetRoot, ':');
    JoinPath(targetDir, targetRoot, "MIRSANT");
}

// The directory INSTALL.COM was started from.
void ReadSourceDir() {
    PrcProgramPath(sourceDir);
    u16 cut = 0;
    for (u16 i = 0; i < sourceDir.len; ++i)
        if (sourceDir.ch[i] == '\\') cut = i;
    TextCut(sourceDir, cut);
}

// A configuration file that is not there yet: from (a copy; missing gives an
// empty file) or text.
void MakeConfigFile(const char* name, const char* from, const char* text) {
    Text to;
    JoinPath(to, targetDir, name);
    if (EntryExists(to)) return;
    u16 e;
    if (from) {
        Text source;
        JoinPath(source, targetRoot, from);
        e = CopyNewFile(source, to, true);
    } else {
        e = WriteNewFile(to, text);
    }
    if (e) Fail("beim Schreiben von ", to, e);
    TextCopy(made[madeCount++], to);
}

void MakeConfigurationSet() {
    MakeConfigFile("AUTOEXEC.ORG", "AUTOEXEC.BAT", nullptr);
    MakeConfigFile("CONFIG.ORG", "CONFIG.SYS", nullptr);
    char name[13];
    for (const char* ext : slotExtensions) {
        for (int kind = 0; kind < 2; ++kind) {
            const char* base = kind ? "CONFIG." : "AUTOEXEC.";
            u16 k = 0;
            for (const char* p = base; *p; ++p) name[k++] = *p;
            for (const char* p = ext; *p; ++p) name[k++] = *p;
            name[k] = 0;
            MakeConfigFile(name, kind ? "CONFIG.SYS" : "AUTOEXEC.BAT", nullptr);
        }
    }
    MakeConfigFile("MIRSANT.CFG", nullptr, settingsText);
    MakeConfigFile("MIRSANT.DAT", nullptr, listText);
}

// MENU.BAT of the source with full paths into temp.
u16 WriteMenuBatch(const Text& from, const Text& temp) {
    u16 in, out;
    if (u16 e = FilOpen(from, DosOpenRead, in)) return e;
    if (u16 e = FilCreate(temp, 0, out)) {
        FilClose(in);
        return e;
    }
    Text line, full;
    TextClear(line);
    u16 error = 0;
    char chunk[256];
    for (;;) {
        u16 got;
        if ((error = FilRead(in, chunk, sizeof chunk, got)) || got == 0) break;
        for (u16 i = 0; i < got && !error; ++i) {
            if (chunk[i] == '\n') continue;
            if (chunk[i] != '\r') {
                TextAppendChar(line, chunk[i]);
                continue;
            }
            WithFullPaths(line, targetDir, full);
            TextAppend(full, "\r\n");
            u16 done;
            if (!error && (error = FilWrite(out, full.ch, full.len, done)) == 0 && done != full.len) error = DiskFullError;
            TextClear(line);
        }
        if (error) break;
    }
    FilClose(in);
    const u16 closeError = FilClose(out);
    if (!error) error = closeError;
    if (error) FilDelete(temp);
    return error;
}

void InstallPrograms() {
    Text temp;
    JoinPath(temp, targetDir, "INSTALL.TMP");
    for (const char* name : programFiles) {
        Text from, to;
        JoinPath(from, sourceDir, name);
        JoinPath(to, targetDir, name);
        FilDelete(temp);
        const bool menu = name == programFiles[ProgramCount - 1];
        u16 e = menu ? WriteMenuBatch(from, temp) : CopyNewFile(from, temp, false);
        if (!e) e = ReplaceWith(temp, to);
        if (e) {
            FilDelete(temp);
            Fail("beim Kopieren nach ", to, e);
        }
    }
}

}  // namespace

void ProgramMain() {
    ConStart();
    ReadTarget();
    ReadSourceDir();
    for (const char* name : programFiles) {
        Text from;
        JoinPath(from, sourceDir, name);
        if (!EntryExists(from)) Fail("es fehlt ", from, 2);
    }
    if (!EntryExists(targetDir))
        if (u16 e = FilMakeDir(targetDir)) Fail("beim Anlegen von ", targetDir, e);

    Text list;
    JoinPath(list, targetDir, "MIRSANT.DAT");
    const bool first = !EntryExists(list);
    if (first) MakeConfigurationSet();
    madeCount = 0;  // the set is complete: a later failure keeps it
    InstallPrograms();

    Text line;
    TextSet(line, "Mirsant ist in ");
    TextAppendText(line, targetDir);
    TextAppend(line, first ? " eingerichtet." : " erneuert.");
    ConWriteText(line);
    ConLineEnd();
    if (!first) Say("Konfigurationen, Namen und Einstellungen sind geblieben.");
    if (first) {
        Say("AUTOEXEC.BAT und CONFIG.SYS des Laufwerks sind jetzt alle zehn Konfigurationen");
        Say("und als AUTOEXEC.ORG und CONFIG.ORG aufbewahrt.");
    }
    TextSet(line, "Start des Menüs: ");
    TextAppendText(line, targetDir);
    TextAppend(line, "\\MENU ");
    TextAppendText(line, targetRoot);
    ConWriteText(line);
    ConLineEnd();
}
