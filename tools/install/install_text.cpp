#include "tools/install/install_text.h"

#include "console/console.h"
#include "platform/dos_file.h"
#include "tools/install/install_files.h"
#include "tools/menufail/failure_text.h"

namespace {

void AppendKilobytes(Text& line, u32 bytes, bool roundUp) {
    TextAppendUnsigned(line, bytes / 1024 + (roundUp && bytes % 1024 ? 1 : 0));
    TextAppend(line, " KB");
}

}  // namespace

void Say(const char* s) {
    ConWrite(s);
    ConLineEnd();
}

void SayText(const Text& t) {
    ConWriteText(t);
    ConLineEnd();
}

void SayWith(const char* lead, const Text& path, const char* tail) {
    Text line;
    TextSet(line, lead);
    TextAppendText(line, path);
    TextAppend(line, tail);
    SayText(line);
}

void SayUsage() {
    Say("Aufruf: INSTALL Laufwerk:          zum Beispiel: INSTALL C:");
    Say("Kopiert Mirsant nach Laufwerk:\\MIRSANT. Beim ersten Mal werden AUTOEXEC.BAT");
    Say("und CONFIG.SYS des Laufwerks zu allen zehn Konfigurationen und als");
    Say("AUTOEXEC.ORG und CONFIG.ORG aufbewahrt. Ein weiteres INSTALL erneuert nur");
    Say("die Programme.");
}

void SayRoom(const char* freeWord, u32 neededBytes, u32 freeBytes) {
    Text line;
    TextSet(line, "  INSTALL braucht ");
    AppendKilobytes(line, neededBytes, true);
    TextAppend(line, freeWord);
    AppendKilobytes(line, freeBytes, false);
    TextAppend(line, ".");
    SayText(line);
}

void AppendWords(Text& line, const Text& path, u16 error) {
    Text part;
    TextCopy(part, path);
    if (error == DosErrFileNotFound) {
        TextAppend(line, "Die Datei gibt es nicht (Fehler 2).");
    } else if (error == DosErrPathNotFound) {
        u16 cut = 0;
        for (u16 i = 0; i < part.len; ++i)
            if (part.ch[i] == '\\') cut = i;
        if (cut > 2) TextCut(part, cut);
        TextAppend(line, "Das Verzeichnis ");
        TextAppendText(line, part);
        TextAppend(line, " gibt es nicht (Fehler 3).");
    } else if (error == DosErrInvalidDrive) {
        TextCut(part, 2);
        TextAppend(line, "Das Laufwerk ");
        TextAppendText(line, part);
        TextAppend(line, " gibt es nicht (Fehler 15).");
    } else {
        AppendFailureWords(line, error);
    }
}

void SayNotTheBootDrive(const Text& boot, const Text& root) {
    Text line;
    TextSet(line, "Achtung: DOS ist von ");
    TextAppendText(line, boot);
    TextAppend(line, " gestartet, nicht von ");
    TextAppendText(line, root);
    TextAppend(line, ".");
    SayText(line);
    SayWith("Beim Start liest DOS AUTOEXEC.BAT und CONFIG.SYS von ", boot, "; eine Umschaltung");
    SayWith("im Menü wirkt erst, wenn der Rechner von ", root, " startet.");
    Say("INSTALL richtet Mirsant trotzdem ein.");
}

void SayDone(bool firstInstall, const Text& root, const Text& dir) {
    SayWith("Mirsant ist in ", dir, firstInstall ? " eingerichtet." : " erneuert.");
    if (firstInstall) {
        Say("Dort liegen die Programme, MENU.BAT und die zehn Konfigurationen:");
        Say("AUTOEXEC.001 bis AUTOEXEC.010 und CONFIG.001 bis CONFIG.010.");
        SayWith("Konfiguration 1 ist Ihre bisherige AUTOEXEC.BAT und CONFIG.SYS von ", root, ",");
        Say("die Konfigurationen 2 bis 10 sind Kopien davon, die Sie bearbeiten können.");
        const char* const startFiles[] = {"AUTOEXEC.BAT", "CONFIG.SYS"};
        const char* const emptySlots[] = {" gab es nicht: AUTOEXEC.001 bis .010 sind leer.",
                                          " gab es nicht: CONFIG.001 bis .010 sind leer."};
        for (int k = 0; k < 2; ++k) {
            Text path;
            JoinPath(path, root, startFiles[k]);
            if (!EntryExists(path)) SayWith("", path, emptySlots[k]);
        }
        SayWith("Die Originale sind als ", dir, "\\AUTOEXEC.ORG und CONFIG.ORG aufbewahrt.");
    } else {
        Say("Ersetzt sind nur die Programme und MENU.BAT.");
        Say("Konfigurationen, Namen und Einstellungen sind geblieben.");
    }
    Text command;
    JoinPath(command, dir, "MENU ");
    TextAppendText(command, root);
    SayWith("Das Menü starten Sie mit:  ", command, "");
}
