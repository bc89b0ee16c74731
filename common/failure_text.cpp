#include "common/failure_text.h"

#include "common/exit_codes.h"

namespace {

struct Words {
    u8 code;
    const char* text;
};

// DOS's "not found" errors come first: INSTALL names the file, directory or
// drive in its own words, the menu folds 2 and 3 into 99, and only a
// MENUFAIL called by hand meets these.
const Words dosErrors[] = {
    {2, "Datei nicht gefunden (Fehler 2)."},
    {3, "Verzeichnis nicht gefunden (Fehler 3)."},
    {15, "Laufwerk nicht vorhanden (Fehler 15)."},
    {4, "Zu viele offene Dateien (Fehler 4)."},
    {5, "Zugriff verweigert oder Datenträger schreibgeschützt (Fehler 5)."},
    {8, "Nicht genug Arbeitsspeicher (Fehler 8)."},
    {19, "Der Datenträger ist schreibgeschützt (Fehler 19)."},
    {21, "Das Laufwerk ist nicht bereit, etwa ohne Diskette (Fehler 21)."},
    {29, "Schreibfehler auf dem Datenträger (Fehler 29)."},
    {30, "Lesefehler auf dem Datenträger (Fehler 30)."},
    {32, "Die Datei ist von einem anderen Programm belegt (Fehler 32)."},
    // DOS's "failed through the critical-error handler": the programs answer
    // that call with "fail", and a DOS may then give this number for a
    // write-protected disk or an empty drive instead of 19 or 21.
    {83, "Das Laufwerk hat einen Fehler gemeldet, etwa einen Schreibschutz (Fehler 83)."},
    {ErrorDiskFull, "Der Datenträger ist voll (Fehler 101)."},
};

const Words menuCodes[] = {
    // The menu folds DOS errors 0 to 3 (2: file, 3: path not found), 255 and
    // those above 255 into 99.
    {ExitRuntimeError, "Datei oder Verzeichnis nicht gefunden, oder ein anderer DOS-Fehler (Code 99)."},
    {ErrorShortRead, "Eine Datei ist kürzer, als ihr Format verlangt (Fehler 100)."},
    {ExitFatal, "Das Menü hat mit einer Meldung abgebrochen, siehe oben (Code 97)."},
    {ExitSwitchRefused, "Die Startdateien konnten nicht in Ordnung gebracht werden (Code 96)."},
    {ExitOldMachine, "Der Prozessor ist älter als ein 386, oder DOS ist älter als 3.0 (Code 98)."},
    {ExitUserBreak, "Abbruch mit Strg+Untbr durch den Benutzer, kein Fehler (Code 255)."},
};

bool AppendListed(Text& out, const Words* list, u16 count, u16 code) {
    for (u16 i = 0; i < count; ++i)
        if (list[i].code == code) {
            TextAppend(out, list[i].text);
            return true;
        }
    return false;
}

}  // namespace

void AppendDosErrorWords(Text& out, u16 error) {
    if (AppendListed(out, dosErrors, sizeof dosErrors / sizeof dosErrors[0], error)) return;
    TextAppend(out, "Fehler Nummer ");
    TextAppendUnsigned(out, error);
    TextAppend(out, ".");
}

void AppendMenuCodeWords(Text& out, u8 code) {
    if (!AppendListed(out, menuCodes, sizeof menuCodes / sizeof menuCodes[0], code)) AppendDosErrorWords(out, code);
}
