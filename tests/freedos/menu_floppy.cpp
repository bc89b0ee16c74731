#include "menu_floppy.h"

#include "kit_programs.h"

#include <algorithm>

namespace freedos {

const char startLogLine[] = "START ANFANG";
const char trapLogLine[] = "FALLE";
const char editorBatchCopy[] = "M_EDIT.CPY";

namespace {

const std::vector<std::string> programs = KitPrograms();

std::string Slot(int n) {
    std::string s = std::to_string(n);
    return std::string(3 - s.size(), '0') + s;
}

// DOS may hold an appended line in its buffers until something else needs
// them; DOSFLUSH puts it on the disk, so that stopping the machine from
// outside loses nothing.
const char flush[] = "DOSFLUSH\n";

std::string Autoexec(const std::string& name) {
    return "@ECHO OFF\nECHO " + name + " %MIRVAR%>>A:\\BOOT.LOG\n" + flush;
}

// SWITCHES=/N: no pause for F5/F8 at every boot.
std::string Config(const std::string& value) {
    return "SWITCHES=/N\nFILES=20\nBUFFERS=20\nSET MIRVAR=" + value + "\nSHELL=A:\\COMMAND.COM /E:512 /P\n";
}

// head, a REM line and the menu line, 96 bytes in CR LF lines.
std::string Padded(const std::string& head, const std::string& menu) {
    auto dosSize = [](const std::string& t) { return t.size() + size_t(std::count(t.begin(), t.end(), '\n')); };
    size_t plain = dosSize(head + "REM \n" + menu);
    return head + "REM " + std::string(plain < 96 ? 96 - plain : 0, '-') + "\n" + menu;
}

}  // namespace

std::string SlotLogLine(int slot) { return "AUTOEXEC." + Slot(slot) + " CONFIG." + Slot(slot); }

std::vector<std::string> MenuSetUpFiles() {
    std::vector<std::string> files = {MIRSANT_FLOPPY_MENU, std::string(MIRSANT_DEMO_DIR_PATH) + "/MIRSANT/MIRSANT.DAT"};
    for (const std::string& p : programs) files.push_back(dosbox::ProgramCom(p));
    files.push_back(dosbox::TestCom("DOSFLUSH"));
    return files;
}

void WriteDosText(const TempDir& dir, const std::string& name, const std::string& text) {
    std::string bytes;
    for (char c : dosbox::Utf8ToCp437(text)) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    dir.Write(name, bytes);
}

void WriteMenuSetUp(const TempDir& dir, MenuStart start) {
    dir.CopyTreeIn(std::string(MIRSANT_DEMO_DIR_PATH) + "/MIRSANT");
    for (const std::string& p : programs) dir.CopyIn(dosbox::ProgramCom(p), p + ".COM");
    dir.CopyIn(dosbox::TestCom("DOSFLUSH"), "DOSFLUSH.COM");
    WriteDosText(dir, "MENU.BAT", support::ReadFile(MIRSANT_FLOPPY_MENU));

    // Every AUTOEXEC is padded so that the line after its MENU line begins
    // at the same offset in all of them: a shell that goes on reading a
    // replaced AUTOEXEC.BAT where it left the old one runs exactly the slot's
    // logging line, which the safe form never reaches.
    std::string trap = std::string("ECHO ") + trapLogLine + ">>A:\\BOOT.LOG\n" + flush;
    for (int n = 1; n <= 10; ++n) {
        WriteDosText(dir, "AUTOEXEC." + Slot(n), Padded(Autoexec("AUTOEXEC." + Slot(n)), "MENU A:\n") + trap);
        WriteDosText(dir, "CONFIG." + Slot(n), Config("CONFIG." + Slot(n)));
    }
    WriteDosText(dir, "AUTOEXEC.BAT", Padded(Autoexec("START"), start == MenuStart::Call ? "CALL MENU A:\n" : "MENU A:\n"));
    WriteDosText(dir, "CONFIG.SYS", Config("ANFANG"));

    // The editor: a batch file that logs what it was given, all three files
    // in one call, and keeps the M_EDIT.BAT that called it, which the menu
    // deletes when it starts again.
    WriteDosText(dir, "MIRSANT.CFG", "# Editor der Tests\nA:\\EDITLOG.BAT\nX\n-\n");
    WriteDosText(dir, "EDITLOG.BAT", std::string("@ECHO EDITOR %1 %2 %3>>A:\\BOOT.LOG\n@COPY A:\\M_EDIT.BAT A:\\") +
                                         editorBatchCopy + " >NUL\n@" + flush);
}

std::vector<std::string> HostMenuOptions() { return {"--drive", "A=.", "--program", "A:\\MIRSANT.COM", "--no-mouse", "A:"}; }

}  // namespace freedos
