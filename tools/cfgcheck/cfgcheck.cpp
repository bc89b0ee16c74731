// cfgcheck X: [/F]: run between the menu's switch and the restart, it lists
// every file the new CONFIG.SYS and AUTOEXEC.BAT of X: name that is not
// there, with file and line, so that a mistyped driver path is seen before
// the machine stops at boot. Exit code 0: all there; 1: something is missing
// (listed); 2: a start file could not be read, the drive is not there or the
// parameters are wrong. With /F a result other than 0 is followed by the
// question "Trotzdem neu starten? (J/N)": J ends with 0, any other key with
// 1, so that a batch file restarts only on 0.
#include "common/command_words.h"
#include "common/exit_codes.h"
#include "common/paths.h"
#include "console/console.h"
#include "platform/dos_file.h"
#include "platform/dos_process.h"
#include "platform/program.h"
#include "tools/cfgcheck/start_check.h"
#include "tools/cfgcheck/restart_question.h"

const char programUsage[] =
    "cfgcheck [X:] [/F]   list the files X:\\CONFIG.SYS and X:\\AUTOEXEC.BAT name that are missing\n"
    "                     (default C:); exit 0 all there, 1 missing, 2 unreadable;\n"
    "                     /F: then ask whether to restart anyway (J: exit 0, else 1)\n";

namespace {

Text target, out;
// 32 bits: a start file may name more than 65,535 missing files, and each
// takes at least 3 bytes of a file under 4 GB, so both together fit.
u32 missing;

const char* const startFileName[] = {"CONFIG.SYS", "AUTOEXEC.BAT"};

void WriteWarning(const char* s) {
    SetTextColours(15, 4);
    ConWrite(s);
    ConNormalColours();
    ConLineEnd();
}

void AppendUnreadable(Text& t, u16 error) {
    TextAppend(t, " ist nicht lesbar (Fehler ");
    TextAppendUnsigned(t, error);
    TextAppend(t, ").");
}

// "Laufwerk X:" and what its error says: a drive DOS does not know gives 3
// or 15 (absent is the words for that); any other error (a floppy drive
// without a disk) leaves the drive there but unreadable.
void AppendDriveTrouble(Text& t, char letter, u16 error, const char* absent) {
    TextAppend(t, "Laufwerk ");
    TextAppendChar(t, letter);
    TextAppendChar(t, ':');
    if (error == DosErrPathNotFound || error == DosErrInvalidDrive)
        TextAppend(t, absent);
    else
        AppendUnreadable(t, error);
}

// Written in pieces, as the path alone may fill a Text: the console wraps
// the line and keeps its end.
void Report(const StartFinding& f) {
    TextSet(out, "  ");
    TextAppend(out, startFileName[f.file]);
    TextAppend(out, " Zeile ");
    TextAppendUnsigned(out, f.line);
    TextAppend(out, ": ");
    ConWriteText(out);
    ConWriteText(f.path);
    if (f.error == 0) {
        ++missing;
        ConWrite(f.anyExtension ? " fehlt (.COM, .EXE, .BAT)." : " fehlt.");
    } else {
        // Not counted: the drive may be there at boot (a RAM disk, a CD-ROM).
        TextSet(out, " nicht geprüft: ");
        AppendDriveTrouble(out, f.path.ch[0], f.error, " gibt es jetzt nicht.");
        ConWriteText(out);
    }
    ConLineEnd();
}

// The words of the command line: the target ("X:" or "X:\DIR", default
// C:) and /F in any order. False for anything else.
bool ReadParameters(bool& ask) {
    static Text line, word;
    PrcCommandLine(line);
    UpperCase(line);
    TextClear(target);
    ask = false;
    for (u16 at = 0;;) {
        at = NextWord(line, at, word, ControlBlanks);
        if (word.len == 0) break;
        if (word.len == 2 && word.ch[0] == '/' && word.ch[1] == 'F')
            ask = true;
        else if (target.len > 0)
            return false;
        else
            TextCopy(target, word);
    }
    if (target.len == 0) TextSet(target, "C:");
    const char d = target.ch[0];
    return d >= 'A' && d <= 'Z' && target.len >= 2 && target.ch[1] == ':' && (target.len == 2 || target.ch[2] == '\\');
}

[[noreturn]] void Finish(u8 code, bool ask) {
    // The batch file goes on (0) only after J.
    if (code != CheckAllThere && ask) PrcExit(RestartAnyway() ? CheckAllThere : CheckMissing);
    PrcExit(code);
}

void WriteUsage() {
    ConWriteLine("Aufruf: CFGCHECK [Laufwerk:] [/F]");
    ConWriteLine("Prüft, ob alle Dateien da sind, die CONFIG.SYS und AUTOEXEC.BAT des");
    ConWriteLine("Laufwerks (ohne Angabe C:) nennen. /F fragt danach, ob trotzdem neu");
    ConWriteLine("gestartet werden soll. Code 0: alles da, 1: etwas fehlt, 2: nicht lesbar.");
}

// Whether DOS knows the target's drive; says so when it does not.
bool TargetDriveThere() {
    const u16 e = DriveError(target.ch[0]);
    if (e == 0) return true;
    TextClear(out);
    AppendDriveTrouble(out, target.ch[0], e, " gibt es nicht.");
    ConWriteTextLine(out);
    return false;
}

// Both start files, each finding listed; false when one could not be read.
bool CheckBoth() {
    static const StartFile files[] = {StartConfigSys, StartAutoexecBat};
    static Text path;
    // In pieces: two paths of a long target do not fit one Text.
    ConWrite("Prüfe ");
    for (StartFile file : files) {
        StartFilePath(target, file, path);
        ConWriteText(path);
        ConWrite(file == StartConfigSys ? " und " : ":");
    }
    ConLineEnd();
    bool read = true;
    for (StartFile file : files) {
        const u16 e = CheckStartFile(target, file, Report);
        if (e == 0) continue;
        StartFilePath(target, file, path);
        TextSet(out, "  ");
        TextAppendText(out, path);
        // DOS starts without either file, so a missing one breaks nothing.
        if (e == DosErrFileNotFound) {
            TextAppend(out, " gibt es nicht: nichts zu prüfen.");
        } else {
            read = false;
            AppendUnreadable(out, e);
        }
        ConWriteTextLine(out);
    }
    return read;
}

void WriteSummary(bool read) {
    if (missing == 1) WriteWarning(" Es fehlt 1 Datei. ");
    if (missing > 1) {
        TextSet(out, " Es fehlen ");
        TextAppendUnsigned(out, missing);
        TextAppend(out, " Dateien. ");
        WriteWarning(out.ch);
    }
    if (missing > 0) ConWriteLine("Mit diesen Startdateien startet der PC vielleicht nicht richtig.");
    if (!read) WriteWarning(" Die Startdateien sind nicht ganz geprüft. ");
    if (missing == 0 && read) ConWriteLine("Alle genannten Dateien sind da.");
}

}  // namespace

void ProgramMain() {
    ConStart();
    bool ask;
    if (!ReadParameters(ask)) {
        WriteUsage();
        Finish(CheckUnchecked, ask);
    }
    if (!TargetDriveThere()) Finish(CheckUnchecked, ask);
    const bool read = CheckBoth();
    WriteSummary(read);
    Finish(!read ? CheckUnchecked : missing > 0 ? CheckMissing : CheckAllThere, ask);
}
