// menufail headless: the words for each failure code under whatever the menu
// left on the text screen, the key wait, and the exit code 0 that MENU.BAT's
// search relies on, a user break included.
#include <string>

#include "tests/tools/scenario.h"

namespace {

using Menufail = ScenarioTest;

std::string Row(const std::string& text) { return text + std::string(80 - Utf8Length(text), ' '); }

struct Case {
    const char* parameter;
    const char* words;
};

TEST_F(Menufail, SaysWhatFailedBelowTheMenusMessageAndWaitsForAKey) {
    const Case cases[] = {
        {"5", " Zugriff verweigert oder Datenträger schreibgeschützt (Fehler 5)."},
        {"8", " Nicht genug Arbeitsspeicher (Fehler 8)."},
        {"100", " Eine Datei ist kürzer, als ihr Format verlangt (Fehler 100)."},
        {"101", " Der Datenträger ist voll (Fehler 101)."},
        {"255", " Das Menü wurde mit Strg+Untbr abgebrochen (Code 255)."},
        {"3", " Fehler Nummer 3."},
        {"99", " Datei oder Verzeichnis nicht gefunden, oder ein anderer DOS-Fehler (Code 99)."},
        {"254", " Fehler Nummer 254."},
    };
    for (const Case& c : cases) {
        // The cursor below a message of the menu's on row 2.
        const RunResult r = Run("menufail", {"--cursor", "3,1", c.parameter}, "wait 500\ntextdump held\nkey x\n");
        EXPECT_EQ(r.status, 0) << c.parameter;
        const RunResult held = Dump("held");
        ASSERT_EQ(held.rows.size(), 25u) << c.parameter;
        EXPECT_EQ(held.rows[3], Row(" Das Startmenü ist mit einem Fehler beendet worden: ")) << c.parameter;
        EXPECT_EQ(held.rows[4], Row(c.words)) << c.parameter;
        EXPECT_EQ(held.rows[5], Row(" AUTOEXEC.BAT und CONFIG.SYS sind dabei nicht verändert worden.")) << c.parameter;
        EXPECT_EQ(held.rows[7], Row(" Weiter mit einer beliebigen Taste ")) << c.parameter;
        EXPECT_EQ(held.Attr(4, 2), 0x4F) << c.parameter;
        EXPECT_EQ(held.Attr(8, 2), 0x1F) << c.parameter;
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
