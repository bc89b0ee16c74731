// MENU.BAT's lines with full paths: only whole words naming the kit's
// programs get the directory; REM lines and everything else stay.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/text.h"
#include "tools/install/menu_paths.h"

namespace {

using support::ToText;

std::string Full(const std::string& line) {
    Text out;
    WithFullPaths(ToText(line), ToText("C:\\MIRSANT"), out);
    return std::string(out.ch, out.len);
}

TEST(MenuPaths, PrefixesExactlyTheProgramWords) {
    const struct {
        const char* line;
        const char* full;
    } cases[] = {
        {"MIRSANT.COM %1", "C:\\MIRSANT\\MIRSANT.COM %1"},
        {"IF ERRORLEVEL 42 MENUFAIL.COM 42", "IF ERRORLEVEL 42 C:\\MIRSANT\\MENUFAIL.COM 42"},
        {"CALL M_EDIT.BAT", "CALL C:\\MIRSANT\\M_EDIT.BAT"},
        {"WAITKEY.COM", "C:\\MIRSANT\\WAITKEY.COM"},
        {"IF NOT EXIST MIRSANT.DAT GOTO NICHTDA", "IF NOT EXIST C:\\MIRSANT\\MIRSANT.DAT GOTO NICHTDA"},
        {"WARMBOOT.COM /K", "C:\\MIRSANT\\WARMBOOT.COM /K"},
        {"IF NOT EXIST CFGCHECK.COM GOTO NEUKALT", "IF NOT EXIST C:\\MIRSANT\\CFGCHECK.COM GOTO NEUKALT"},
        {"CFGCHECK.COM %1 /F", "C:\\MIRSANT\\CFGCHECK.COM %1 /F"},
        {"ECHO erst INSTALL C:, dann C:\\MIRSANT\\MENU", "ECHO erst INSTALL C:, dann C:\\MIRSANT\\MENU"},
        {"coldboot.com", "C:\\MIRSANT\\coldboot.com"},  // DOS names know no case
        {"WARMBOOT.COM x WARMBOOT.COM", "C:\\MIRSANT\\WARMBOOT.COM x C:\\MIRSANT\\WARMBOOT.COM"},
        {"XMIRSANT.COM", "XMIRSANT.COM"},        // not a whole word
        {"MIRSANT.COMX", "MIRSANT.COMX"},
        {"A:\\MIRSANT.COM", "A:\\MIRSANT.COM"},  // a path already
        {"IF ERRORLEVEL 4 GOTO FEHLER", "IF ERRORLEVEL 4 GOTO FEHLER"},
        {"REM MIRSANT.COM bleibt im Kommentar", "REM MIRSANT.COM bleibt im Kommentar"},
        {"  rem WAITKEY.COM", "  rem WAITKEY.COM"},
        {"REMARK WAITKEY.COM", "REMARK C:\\MIRSANT\\WAITKEY.COM"},  // not a REM
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Full(c.line), c.full) << c.line;
}

}  // namespace
