// menufail headless: the words for each failure code under whatever the menu
// left on the text screen, what became of the start files, the key wait, and
// the exit code 0, a user break included.
#include <string>
#include <vector>

#include "tests/tools/scenario.h"

namespace {

using Menufail = ScenarioTest;

std::string Row(const std::string& text) { return text + std::string(80 - Utf8Length(text), ' '); }

const std::vector<std::string> kUnchanged = {" AUTOEXEC.BAT und CONFIG.SYS sind dabei nicht verändert worden."};

const std::string kFailed = " Das Startmenü ist mit einem Fehler beendet worden: ";

struct Case {
    const char* parameter;
    const char* words;
    std::vector<std::string> files;  // what became of the start files
    std::string heading = kFailed;
    int headingAttr = 0x4F;  // white on red
};

TEST_F(Menufail, SaysWhatFailedBelowTheMenusMessageAndWaitsForAKey) {
    const Case cases[] = {
        {"5", " Zugriff verweigert oder Datenträger schreibgeschützt (Fehler 5).", kUnchanged},
        {"8", " Nicht genug Arbeitsspeicher (Fehler 8).", kUnchanged},
        {"100", " Eine Datei ist kürzer, als ihr Format verlangt (Fehler 100).", kUnchanged},
        {"101", " Der Datenträger ist voll (Fehler 101).", kUnchanged},
        // A break by the user is no failure, and may come after a switch.
        {"255",
         " Abbruch mit Strg+Untbr durch den Benutzer, kein Fehler (Code 255).",
         {" AUTOEXEC.BAT und CONFIG.SYS sind beide die alten oder beide die gewählten."},
         " Das Startmenü ist abgebrochen worden: ",
         0x1F},
        // DOS's "not found" errors, which INSTALL reports with these words.
        {"2", " Datei nicht gefunden (Fehler 2).", kUnchanged},
        {"3", " Verzeichnis nicht gefunden (Fehler 3).", kUnchanged},
        {"15", " Laufwerk nicht vorhanden (Fehler 15).", kUnchanged},
        {"16", " Fehler Nummer 16.", kUnchanged},
        {"99", " Datei oder Verzeichnis nicht gefunden, oder ein anderer DOS-Fehler (Code 99).", kUnchanged},
        {"254", " Fehler Nummer 254.", kUnchanged},
        // A fatal error: the menu's own message stands above.
        {"97", " Das Menü hat mit einer Meldung abgebrochen, siehe oben (Code 97).", kUnchanged},
        // A switch refused over an unsettled recovery: the start files may be
        // under the switch's names, so no "not changed", and what to do.
        {"96",
         " Die Startdateien konnten nicht in Ordnung gebracht werden (Code 96).",
         {" AUTOEXEC.BAT und CONFIG.SYS stehen vielleicht noch als MIRSANT1.OLD und",
          " MIRSANT2.OLD im Ziel. Den Rechner so nicht neu starten: erst die Ursache",
          " beheben (etwa einen Schreibschutz), dann das Menü wieder aufrufen."}},
    };
    for (const Case& c : cases) {
        // The cursor below a message of the menu's on row 2.
        const RunResult r = Run("menufail", {"--cursor", "3,1", c.parameter}, "wait 500\ntextdump held\nkey x\n");
        EXPECT_EQ(r.status, 0) << c.parameter;
        const RunResult held = Dump("held");
        ASSERT_EQ(held.rows.size(), 25u) << c.parameter;
        EXPECT_EQ(held.rows[3], Row(c.heading)) << c.parameter;
        EXPECT_EQ(held.rows[4], Row(c.words)) << c.parameter;
        const size_t key = 5 + c.files.size() + 1;
        for (size_t i = 0; i < c.files.size(); ++i) EXPECT_EQ(held.rows[5 + i], Row(c.files[i])) << c.parameter;
        EXPECT_EQ(held.rows[key - 1], Row("")) << c.parameter;
        EXPECT_EQ(held.rows[key], Row(" Weiter mit einer beliebigen Taste ")) << c.parameter;
        EXPECT_EQ(held.Attr(4, 2), c.headingAttr) << c.parameter;
        EXPECT_EQ(held.Attr(int(key) + 1, 2), 0x1F) << c.parameter;
        // Still waiting at the dump: the key came later.
        EXPECT_GE(r.TimeOf("exit 0"), 500) << c.parameter;
        for (const std::string& row : held.rows) EXPECT_EQ(row.find("Zurück"), std::string::npos) << c.parameter;
    }
}

TEST_F(Menufail, EveryWayOutOfTheWaitEndsWithZero) {
    for (const char* key : {"Enter", "F1", "Ctrl+Break"}) {
        const RunResult r = Run("menufail", {"--max-time", "10", "101"}, std::string("wait 200\nkey ") + key + "\n");
        EXPECT_EQ(r.status, 0) << key;
        EXPECT_GE(r.TimeOf("exit 0"), 200) << key;
    }
}

}  // namespace
