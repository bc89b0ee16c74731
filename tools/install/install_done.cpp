// INSTALL's closing text. A first install and a plain update each have their
// short form; any other run (a repair, or one that finished what a cut run
// began) says what it found and what it made, name by name.
#include "common/paths.h"
#include "console/console.h"
#include "tools/install/install_text.h"

namespace {

const char* const startFiles[] = {"AUTOEXEC.BAT", "CONFIG.SYS"};
// One bit for each slot file, ten numbers times two kinds. The shift is done in unsigned long
// because bit 19 would not fit a 16-bit int.
enum : u32 { AllSlots = (1ul << 20) - 1 };
const char ProgramsAsThey[] = "Die Programme und MENU.BAT waren schon auf diesem Stand.";

void SayFirstInstall(const InstallOutcome& o, const Text& root, const Text& dir) {
    ConWriteLine("Dort liegen die Programme, MENU.BAT und die zehn Konfigurationen:");
    ConWriteLine("AUTOEXEC.001 bis AUTOEXEC.010 und CONFIG.001 bis CONFIG.010.");
    SayWith("Konfiguration 1 ist Ihre bisherige AUTOEXEC.BAT und CONFIG.SYS von ", root, ",");
    ConWriteLine("die Konfigurationen 2 bis 10 sind Kopien davon, die Sie bearbeiten können.");
    const char* const emptySlots[] = {" gab es nicht: AUTOEXEC.001 bis .010 sind leer.",
                                      " gab es nicht: CONFIG.001 bis .010 sind leer."};
    // k picks the start file, its flag and its sentence together, so the arrays must keep the same
    // order: 0 for AUTOEXEC, 1 for CONFIG.
    for (u16 k = 0; k < 2; ++k) {
        Text path;
        JoinPath(path, root, startFiles[k]);
        if (o.startFileMissing[k]) SayWith("", path, emptySlots[k]);
    }
    SayWith("Die Originale sind als ", dir, "\\AUTOEXEC.ORG und CONFIG.ORG aufbewahrt.");
}

// The slots made from the .ORG pair, as many names a line as fit.
void SaySlotsMade(u32 slots) {
    ConWriteLine("Neu angelegt aus AUTOEXEC.ORG und CONFIG.ORG, da sie fehlten:");
    Text line;
    TextSet(line, " ");
    for (u16 bit = 0; bit < 20; ++bit) {
        // Even bits are AUTOEXEC and odd bits CONFIG: bit 5 gives 5 / 2 + 1 = 3 and 5 % 2 = 1,
        // hence CONFIG.003.
        if (!(slots & (1ul << bit))) continue;
        Text name;
        SlotName(u16(bit / 2 + 1), u16(bit % 2), name);
        // Counts the blank before the name and one column to spare. Three pairs fill 1 + 3 * 24 =
        // 73 characters; another AUTOEXEC name would make 73 + 1 + 12 + 1 = 87, so a new line
        // begins.
        if (line.len + 1 + name.len + 1 > 79) {
            ConWriteTextLine(line);
            TextSet(line, " ");
        }
        TextAppendChar(line, ' ');
        TextAppendText(line, name);
    }
    // The loop writes a line only when another name is waiting, so the last one is still pending
    // here. SayRepair rules out an empty mask.
    ConWriteTextLine(line);
}

void SayOriginalsMade(const InstallOutcome& o, const Text& root) {
    const char* const originals[] = {"AUTOEXEC.ORG", "CONFIG.ORG"};
    for (u16 k = 0; k < 2; ++k) {
        if (!o.originalMade[k]) continue;
        Text line, start;
        TextSet(line, originals[k]);
        JoinPath(start, root, startFiles[k]);
        if (o.startFileMissing[k]) {
            TextAppend(line, " fehlte: neu angelegt, leer, da es ");
            TextAppendText(line, start);
            TextAppend(line, " nicht gibt.");
        } else {
            TextAppend(line, " fehlte: neu angelegt aus ");
            TextAppendText(line, start);
            TextAppend(line, ", wie sie jetzt ist.");
        }
        ConWriteTextLine(line);
    }
}

// What of the set-up is as it was: "Alle anderen Konfigurationen, Namen
// und Einstellungen sind geblieben." without what this run made anew.
void SayKept(const InstallOutcome& o) {
    const char* kept[3];
    u16 n = 0;
    if (o.slotsMade != AllSlots) kept[n++] = "Konfigurationen";
    if (!o.listMade) kept[n++] = "Namen";
    if (!o.settingsMade) kept[n++] = "Einstellungen";
    if (n == 0) return;
    Text line;
    TextSet(line, "Alle anderen ");
    for (u16 k = 0; k < n; ++k) {
        if (k > 0) TextAppend(line, k + 1 == n ? " und " : ", ");
        TextAppend(line, kept[k]);
    }
    TextAppend(line, " sind geblieben.");
    ConWriteTextLine(line);
}

void SayRepair(const InstallOutcome& o, const Text& root) {
    ConWriteLine(o.programsWritten ? "Die Programme und MENU.BAT sind erneuert." : ProgramsAsThey);
    SayOriginalsMade(o, root);
    if (o.slotsMade) SaySlotsMade(o.slotsMade);
    // Asked before listMade, since a list set aside was also replaced by a new one and would
    // otherwise be reported as missing.
    if (o.listSetAside) {
        SayWith("MIRSANT.DAT hatte keine zehn Zeilen: sie liegt jetzt als ", o.setAsideName, " daneben,");
        ConWriteLine("die neue MIRSANT.DAT hat die Standardnamen.");
    } else if (o.listMade && o.foundConfiguration) {
        ConWriteLine("MIRSANT.DAT fehlte: neu angelegt, mit den Standardnamen.");
    }
    if (o.settingsMade && o.foundConfiguration) ConWriteLine("MIRSANT.CFG fehlte: neu angelegt, mit dem Editor EDIT.");
    if (o.foundConfiguration) SayKept(o);
}

}  // namespace

// Three digits with leading zeros, so 10 becomes 010. n must stay below 1000, or the first
// character is no longer a digit.
void SlotName(u16 n, u16 pair, Text& out) {
    TextSet(out, pair ? "CONFIG." : "AUTOEXEC.");
    TextAppendChar(out, char('0' + n / 100));
    TextAppendChar(out, char('0' + n / 10 % 10));
    TextAppendChar(out, char('0' + n % 10));
}

void SayDone(const InstallOutcome& o, const Text& root, const Text& dir) {
    SayWith("Mirsant ist in ", dir, o.listWasThere ? " erneuert." : " eingerichtet.");
    // A first install needs the full set: one slot or original not made by this run, or any
    // configuration found beforehand, leads to one of the other two texts.
    const bool allMade = !o.foundConfiguration && o.slotsMade == AllSlots && o.originalMade[0] && o.originalMade[1];
    // programsWritten does not count here: a run that only replaced programs still gets the short
    // text, which picks its first line by that flag.
    const bool nothingMade = !o.listMade && !o.settingsMade && !o.originalMade[0] && !o.originalMade[1] && !o.slotsMade;
    if (allMade) {
        SayFirstInstall(o, root, dir);
    } else if (nothingMade) {
        ConWriteLine(o.programsWritten ? "Ersetzt sind nur die Programme und MENU.BAT." : ProgramsAsThey);
        ConWriteLine("Konfigurationen, Namen und Einstellungen sind geblieben.");
    } else {
        SayRepair(o, root);
    }
    Text command;
    // The blank after MENU comes in with the joined name, so root can follow as the argument:
    // C:\MIRSANT\MENU C:.
    JoinPath(command, dir, "MENU ");
    TextAppendText(command, root);
    SayWith("Das Menü starten Sie mit:  ", command, "");
}
