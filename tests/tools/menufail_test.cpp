// menufail headless: for each code the words under whatever the menu left on
// the text screen, what it can say of the start files without the menu's
// word (tests/reliability/menufail_word_test.cpp runs it after real
// failures of the menu), the line on how to repair, the key wait, and the
// code it was given as its exit code, a user break included. A code that is
// missing or not a number from 0 to 255 is a usage error.
#include <string>
#include <vector>

#include "tests/tools/scenario.h"

namespace {

using Menufail = ScenarioTest;

std::string Row(const std::string& text) { return text + std::string(80 - Utf8Length(text), ' '); }

const std::vector<std::string> kUnknown = {
    " Ob AUTOEXEC.BAT und CONFIG.SYS dabei verändert worden sind, ist nicht bekannt."};
const std::vector<std::string> kUnchanged = {" AUTOEXEC.BAT und CONFIG.SYS sind dabei nicht verändert worden."};
const std::string kFailed = " Das Startmenü ist mit einem Fehler beendet worden: ";
const std::string kProtected = " Abhilfe: den Schreibschutz aufheben, dann das Menü wieder aufrufen.";
const std::string kCheckDisk = " Abhilfe: den Datenträger prüfen (CHKDSK), dann das Menü wieder aufrufen.";

struct Case {
    const char* parameter;
    const char* words;
    std::vector<std::string> files;  // what became of the start files
    std::string repair;              // empty: no such line
    std::string heading = kFailed;
    int headingAttr = 0x4F;  // white on red
};

TEST_F(Menufail, SaysWhatFailedBelowTheMenusMessageAndWaitsForAKey) {
    const Case cases[] = {
        {"5", " Zugriff verweigert oder Datenträger schreibgeschützt (Fehler 5).", kUnknown, kProtected},
        {"19", " Der Datenträger ist schreibgeschützt (Fehler 19).", kUnknown, kProtected},
        {"21", " Das Laufwerk ist nicht bereit, etwa ohne Diskette (Fehler 21).", kUnknown,
         " Abhilfe: Diskette einlegen, Laufwerk schließen, dann das Menü wieder aufrufen."},
        {"29", " Schreibfehler auf dem Datenträger (Fehler 29).", kUnknown, kCheckDisk},
        {"30", " Lesefehler auf dem Datenträger (Fehler 30).", kUnknown, kCheckDisk},
        {"32", " Die Datei ist von einem anderen Programm belegt (Fehler 32).", kUnknown,
         " Abhilfe: das Programm beenden, das die Datei belegt, dann das Menü aufrufen."},
        {"4", " Zu viele offene Dateien (Fehler 4).", kUnknown,
         " Abhilfe: in CONFIG.SYS mehr Dateien erlauben (FILES=30), dann neu starten."},
        // Without the menu's word 8 is the start-up code's: no memory even
        // for the program, which then has done nothing.
        {"8", " Nicht genug Arbeitsspeicher (Fehler 8).", kUnchanged,
         " Abhilfe: weniger Treiber und residente Programme laden, dann neu starten."},
        {"100", " Eine Datei ist kürzer, als ihr Format verlangt (Fehler 100).", kUnknown,
         " Abhilfe: INSTALL C: erneuert die Datei und behält jede Konfiguration."},
        {"101", " Der Datenträger ist voll (Fehler 101).", kUnknown,
         " Abhilfe: auf dem Datenträger Platz schaffen, dann das Menü wieder aufrufen."},
        // A break by the user is no failure, and may come after a switch.
        {"255",
         " Abbruch mit Strg+Untbr durch den Benutzer, kein Fehler (Code 255).",
         {" AUTOEXEC.BAT und CONFIG.SYS sind beide die alten oder beide die gewählten."},
         "",
         " Das Startmenü ist abgebrochen worden: ",
         0x1F},
        // DOS's "not found" errors: the menu folds them into 99.
        {"2", " Datei nicht gefunden (Fehler 2).", kUnknown, kCheckDisk},
        {"3", " Verzeichnis nicht gefunden (Fehler 3).", kUnknown, kCheckDisk},
        {"15", " Laufwerk nicht vorhanden (Fehler 15).", kUnknown,
         " Abhilfe: das Laufwerk bereitstellen, dann das Menü wieder aufrufen."},
        {"16", " Fehler Nummer 16.", kUnknown, kCheckDisk},
        {"99", " Datei oder Verzeichnis nicht gefunden, oder ein anderer DOS-Fehler (Code 99).", kUnknown,
         " Abhilfe: das Menü wieder aufrufen; es nennt beim Start, was fehlt."},
        {"254", " Fehler Nummer 254.", kUnknown, kCheckDisk},
        {"007", " Fehler Nummer 7.", kUnknown, kCheckDisk},
        // A fatal error: the menu's own message stands above.
        {"97", " Das Menü hat mit einer Meldung abgebrochen, siehe oben (Code 97).", kUnknown,
         " Bei einer Datei: INSTALL C: ergänzt, was fehlt, und behält jede Konfiguration."},
        {"98", " Der Prozessor ist älter als ein 386, oder DOS ist älter als 3.0 (Code 98).", kUnchanged,
         " Mirsant läuft nur ab einem 386 mit DOS 3.0 oder neuer."},
        // A switch refused over an unsettled recovery: the start files may be
        // under the switch's names, so no "not changed", and what to do.
        {"96",
         " Die Startdateien konnten nicht in Ordnung gebracht werden (Code 96).",
         {" AUTOEXEC.BAT und CONFIG.SYS stehen vielleicht noch als MIRSANT1.OLD und",
          " MIRSANT2.OLD im Ziel. Den Rechner so nicht neu starten: erst die Ursache",
          " beheben (etwa einen Schreibschutz), dann das Menü wieder aufrufen."},
         ""},
    };
    for (const Case& c : cases) {
        // The cursor below a message of the menu's on row 2.
        const RunResult r = Run("menufail", {"--cursor", "3,1", c.parameter}, "wait 500\ntextdump held\nkey x\n");
        EXPECT_EQ(r.status, std::stoi(c.parameter)) << c.parameter;
        const RunResult held = Dump("held");
        ASSERT_EQ(held.rows.size(), 25u) << c.parameter;
        EXPECT_EQ(held.rows[3], Row(c.heading)) << c.parameter;
        EXPECT_EQ(held.rows[4], Row(c.words)) << c.parameter;
        size_t row = 5;
        for (const std::string& line : c.files) EXPECT_EQ(held.rows[row++], Row(line)) << c.parameter;
        if (!c.repair.empty()) EXPECT_EQ(held.rows[row++], Row(c.repair)) << c.parameter;
        EXPECT_EQ(held.rows[row], Row("")) << c.parameter;
        EXPECT_EQ(held.rows[row + 1], Row(" Weiter mit einer beliebigen Taste ")) << c.parameter;
        EXPECT_EQ(held.Attr(4, 2), c.headingAttr) << c.parameter;
        EXPECT_EQ(held.Attr(int(row) + 2, 2), 0x1F) << c.parameter;
        // Still waiting at the dump: the key came later.
        EXPECT_GE(r.TimeOf("exit " + std::to_string(std::stoi(c.parameter))), 500) << c.parameter;
        // Below 80 columns, so that no line wraps into an empty one.
        for (const std::string& line : held.rows) EXPECT_LE(Utf8Length(support::TrimRight(line)), 79u) << line;
    }
}

// INSTALL is named for the drive the set-up is on: MENU.BAT calls MENUFAIL
// from there.
TEST_F(Menufail, NamesInstallForItsOwnDrive) {
    const RunResult r = Run("menufail", {"--program", "D:\\MIRSANT\\MENUFAIL.COM", "100"}, "wait 200\nkey x\n");
    EXPECT_EQ(r.status, 100);
    bool found = false;
    for (const std::string& row : r.rows)
        found = found || row == Row(" Abhilfe: INSTALL D: erneuert die Datei und behält jede Konfiguration.");
    EXPECT_TRUE(found);
}

TEST_F(Menufail, EveryWayOutOfTheWaitEndsWithTheCode) {
    for (const char* key : {"Enter", "F1", "Ctrl+Break"}) {
        const RunResult r = Run("menufail", {"--max-time", "10", "101"}, std::string("wait 200\nkey ") + key + "\n");
        EXPECT_EQ(r.status, 101) << key;
        EXPECT_GE(r.TimeOf("exit 101"), 200) << key;
    }
}

// Not a code from 0 to 255: the usage, code 1, and no key wait.
TEST_F(Menufail, AnythingButACodeIsAUsageError) {
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {}, {"abc"}, {"-5"}, {"+5"}, {"70000"}, {"256"}, {"5x"}, {"5", "6"}, {"$FF"}}) {
        const std::string shown = words.empty() ? "(nothing)" : words[0];
        const RunResult r = Run("menufail", words);
        EXPECT_EQ(r.status, 1) << shown;
        EXPECT_EQ(support::TrimRight(r.rows[0]), "Aufruf: MENUFAIL Code          zum Beispiel: MENUFAIL 5") << shown;
        EXPECT_EQ(support::TrimRight(r.rows[1]),
                  "Sagt, warum das Menü mit diesem Code (4 bis 255) beendet worden ist, was aus")
            << shown;
        EXPECT_EQ(support::TrimRight(r.rows[3]), "") << shown;
        EXPECT_EQ(r.TimeOf("exit 1"), 0) << shown << ": no wait for a key";
    }
}

}  // namespace
