#include "tools/menufail/failure_text.h"

namespace {

struct Words {
    u16 code;
    const char* text;
};

const Words knownFailures[] = {
    // DOS's "not found" errors, for a caller that passes a DOS error as it
    // is (INSTALL names the file, directory or drive in its own words first).
    {2, "Datei nicht gefunden (Fehler 2)."},
    {3, "Verzeichnis nicht gefunden (Fehler 3)."},
    {15, "Laufwerk nicht vorhanden (Fehler 15)."},
    {5, "Zugriff verweigert oder Datenträger schreibgeschützt (Fehler 5)."},
    // The menu folds DOS errors 0 to 3 (2: file, 3: path not found) and
    // those above 255 into 99.
    {99, "Datei oder Verzeichnis nicht gefunden, oder ein anderer DOS-Fehler (Code 99)."},
    {8, "Nicht genug Arbeitsspeicher (Fehler 8)."},
    {100, "Eine Datei ist kürzer, als ihr Format verlangt (Fehler 100)."},
    {101, "Der Datenträger ist voll (Fehler 101)."},
    {97, "Das Menü hat mit einer Meldung abgebrochen, siehe oben (Code 97)."},
    {96, "Die Startdateien konnten nicht in Ordnung gebracht werden (Code 96)."},
    {255, "Abbruch mit Strg+Untbr durch den Benutzer, kein Fehler (Code 255)."},
};

}  // namespace

void AppendFailureWords(Text& out, u16 code) {
    for (const Words& w : knownFailures)
        if (w.code == code) {
            TextAppend(out, w.text);
            return;
        }
    TextAppend(out, "Fehler Nummer ");
    TextAppendUnsigned(out, code);
    TextAppend(out, ".");
}
