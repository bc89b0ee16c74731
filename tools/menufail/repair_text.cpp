#include "tools/menufail/repair_text.h"

#include "common/exit_codes.h"

namespace {

struct Repair {
    u8 code;
    const char* text;
};

const char protectedDisk[] = " Abhilfe: den Schreibschutz aufheben, dann das Menü wieder aufrufen.";
const char checkDisk[] = " Abhilfe: den Datenträger prüfen (CHKDSK), dann das Menü wieder aufrufen.";

const Repair repairs[] = {
    {4, " Abhilfe: in CONFIG.SYS mehr Dateien erlauben (FILES=30), dann neu starten."},
    {5, protectedDisk},
    {ExitNoMemory, " Abhilfe: weniger Treiber und residente Programme laden, dann neu starten."},
    {15, " Abhilfe: das Laufwerk bereitstellen, dann das Menü wieder aufrufen."},
    {19, protectedDisk},
    {21, " Abhilfe: Diskette einlegen, Laufwerk schließen, dann das Menü wieder aufrufen."},
    {29, checkDisk},
    {30, checkDisk},
    {32, " Abhilfe: das Programm beenden, das die Datei belegt, dann das Menü aufrufen."},
    {83, " Abhilfe: Schreibschutz und Diskette prüfen, dann das Menü wieder aufrufen."},
    // The menu's start names a missing data or configuration file (97).
    {ExitRuntimeError, " Abhilfe: das Menü wieder aufrufen; es nennt beim Start, was fehlt."},
    {ErrorDiskFull, " Abhilfe: auf dem Datenträger Platz schaffen, dann das Menü wieder aufrufen."},
    // It stops at the start and MENUFAIL as well: only a MENUFAIL called by
    // hand says this.
    {ExitOldMachine, " Mirsant läuft nur ab einem 386 mit DOS 3.0 oder neuer."},
};

// INSTALL over a set-up puts back what is missing or damaged (a damaged
// list it keeps as MIRSANT.ALT) and leaves every configuration as it is.
void InstallLine(const char* lead, const Text& installCommand, const char* tail, Text& line) {
    TextSet(line, lead);
    TextAppendText(line, installCommand);
    TextAppend(line, tail);
}

}  // namespace

bool RepairLine(u8 code, const Text& installCommand, Text& line) {
    if (code == ExitSwitchRefused || code == ExitUserBreak) return false;
    // A fatal error's own message names the file, or the memory, the display
    // or the target that is wrong.
    if (code == ExitFatal) {
        InstallLine(" Bei einer Datei: ", installCommand, " ergänzt, was fehlt, und behält jede Konfiguration.", line);
        return true;
    }
    // Only MIRSANT.BLD is read with a fixed size; INSTALL renews it.
    if (code == ErrorShortRead) {
        InstallLine(" Abhilfe: ", installCommand, " erneuert die Datei und behält jede Konfiguration.", line);
        return true;
    }
    for (const Repair& r : repairs)
        if (r.code == code) {
            TextSet(line, r.text);
            return true;
        }
    TextSet(line, checkDisk);
    return true;
}
