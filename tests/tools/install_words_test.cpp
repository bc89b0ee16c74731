// INSTALL's words for a failed file call on a path: which drive, directory
// or file DOS did not find, and the DOS errors in words.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/machine.h"
#include "tests/support/text.h"
#include "tools/install/install_text.h"

namespace {

TEST(InstallWords, NameWhatDosDidNotFind) {
    const struct {
        const char* path;
        u16 error;
        const char* words;
    } cases[] = {
        {"C:\\MIRSANT\\INSTALL.TMP", 2, "Die Datei gibt es nicht (Fehler 2)."},
        // Error 3: the directory the file lies in, for a directory being
        // made the one it goes into; a root is named as the drive's.
        {"C:\\MIRSANT\\INSTALL.TMP", 3, "Das Verzeichnis C:\\MIRSANT gibt es nicht (Fehler 3)."},
        {"D:\\A\\B\\MENU.BAT", 3, "Das Verzeichnis D:\\A\\B gibt es nicht (Fehler 3)."},
        {"A:\\COLDBOOT.COM", 3, "Das Hauptverzeichnis von A: ist nicht zu finden (Fehler 3)."},
        {"C:\\AUTOEXEC.BAT", 3, "Das Hauptverzeichnis von C: ist nicht zu finden (Fehler 3)."},
        {"C:\\MIRSANT", 3, "Das Hauptverzeichnis von C: ist nicht zu finden (Fehler 3)."},
        {"Q:\\MIRSANT\\X.COM", 15, "Das Laufwerk Q: gibt es nicht (Fehler 15)."},
        {"C:\\MIRSANT\\X.COM", 32, "Die Datei ist von einem anderen Programm belegt (Fehler 32)."},
        // A DOS error, never the menu's code for a break by the user.
        {"C:\\MIRSANT\\X.COM", 255, "Fehler Nummer 255."},
        {"C:\\MIRSANT\\X.COM", 101, "Der Datenträger ist voll (Fehler 101)."},
    };
    std::string error;
    ASSERT_TRUE(host::StartForTest({}, error)) << error;
    for (const auto& c : cases) {
        Text line = support::ToText("  ");
        AppendWords(line, support::ToText(c.path), c.error);
        EXPECT_EQ(std::string(line.ch, line.len), std::string("  ") + c.words) << c.path << " " << c.error;
    }
}

}  // namespace
