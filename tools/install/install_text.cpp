/*
 * Builds INSTALL's messages in a local line buffer and hands each finished line to the console.
 * SayWith serves sentences with a single path in them; those with two values are put together
 * piece by piece. AppendWords differs in that it prints nothing: it adds its sentence to the
 * caller's line, and the caller writes it out.
 */
#include "tools/install/install_text.h"

#include "common/failure_text.h"
#include "common/paths.h"
#include "console/console.h"
#include "platform/dos_file.h"

namespace {

// Rounding up adds one only for a remainder: 1025 bytes are 2 KB rounded up and 1 KB rounded down,
// 1024 are 1 KB either way. Adding after the division cannot overflow, even for sizes near the top
// of u32.
void AppendKilobytes(Text& line, u32 bytes, bool roundUp) {
    TextAppendUnsigned(line, bytes / 1024 + (roundUp && bytes % 1024 ? 1 : 0));
    TextAppend(line, " KB");
}

}  // namespace

void SayWith(const char* lead, const Text& path, const char* tail) {
    Text line;
    TextSet(line, lead);
    TextAppendText(line, path);
    TextAppend(line, tail);
    ConWriteTextLine(line);
}

void SayUsage() {
    ConWriteLine("Aufruf: INSTALL Laufwerk:          zum Beispiel: INSTALL C:");
    ConWriteLine("Kopiert Mirsant nach Laufwerk:\\MIRSANT. Beim ersten Mal werden AUTOEXEC.BAT");
    ConWriteLine("und CONFIG.SYS des Laufwerks zu allen zehn Konfigurationen und als");
    ConWriteLine("AUTOEXEC.ORG und CONFIG.ORG aufbewahrt. Ein weiteres INSTALL legt nur an,");
    ConWriteLine("was fehlt, und erneuert die Programme.");
}

void SayRoom(const char* freeWord, u32 neededBytes, u32 freeBytes) {
    Text line;
    TextSet(line, "  INSTALL braucht ");
    AppendKilobytes(line, neededBytes, true);
    TextAppend(line, freeWord);
    AppendKilobytes(line, freeBytes, false);
    TextAppend(line, ".");
    ConWriteTextLine(line);
}

void AppendWords(Text& line, const Text& path, u16 error) {
    Text part;
    TextCopy(part, path);
    if (error == DosErrFileNotFound) {
        TextAppend(line, "Die Datei gibt es nicht (Fehler 2).");
    } else if (error == DosErrPathNotFound) {
        // DOS did not find the way to path: the directory it lies in (for a
        // directory being made, the one it goes into).
        const u16 cut = LastBackslash(part);
        // In C:\MIRSANT the last backslash is at index 2, so the root directory is what was not
        // found. In C:\MIRSANT\MENU.BAT it is at 10, and the cut leaves C:\MIRSANT to be named.
        if (cut <= 2) {
            TextAppend(line, "Das Hauptverzeichnis von ");
            TextAppendChar(line, path.ch[0]);
            TextAppend(line, ": ist nicht zu finden (Fehler 3).");
        } else {
            TextCut(part, cut);
            TextAppend(line, "Das Verzeichnis ");
            TextAppendText(line, part);
            TextAppend(line, " gibt es nicht (Fehler 3).");
        }
    } else if (error == DosErrInvalidDrive) {
        // Keeps the drive letter and its colon.
        TextCut(part, 2);
        TextAppend(line, "Das Laufwerk ");
        TextAppendText(line, part);
        TextAppend(line, " gibt es nicht (Fehler 15).");
    } else {
        AppendDosErrorWords(line, error);
    }
}

void SayNotTheBootDrive(const Text& boot, const Text& root) {
    Text line;
    TextSet(line, "Achtung: DOS ist von ");
    TextAppendText(line, boot);
    TextAppend(line, " gestartet, nicht von ");
    TextAppendText(line, root);
    TextAppend(line, ".");
    ConWriteTextLine(line);
    SayWith("Beim Start liest DOS AUTOEXEC.BAT und CONFIG.SYS von ", boot, "; eine Umschaltung");
    SayWith("im Menü wirkt erst, wenn der Rechner von ", root, " startet.");
    ConWriteLine("INSTALL richtet Mirsant trotzdem ein.");
}

