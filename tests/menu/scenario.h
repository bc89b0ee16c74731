// Scenario harness for the menu program: a fresh fixture set-up in a
// temporary directory mounted as drive C:, a script, one headless run of the
// host binary, and readers for what the run leaves behind.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/picture.h"

namespace menutest {

namespace fs = std::filesystem;

using support::Picture;
using support::Rgb;
using support::Widen;
// Screen colours of the menu's palette as the screenshot shows them.
extern const Rgb kBlack, kFace, kBackground, kWhite, kShadow;

// Eight images for MIRSANT.BLD, each a solid square of one colour.
std::string ImageBlock(int width, int height, int colour);
std::string StandardImages();

struct RunResult {
    int status = -1;
    std::string log;       // the --log file
    std::string textDump;  // the --text-dump file (empty when none)
    std::vector<std::string> TextRows() const;  // the 25 character rows
};

class MenuSetup {
  public:
    // A complete set-up: C:\MENU holds the list, the settings (EDIT, X, -),
    // the images and the twenty configuration files; C:\ holds old start
    // files. AUTOEXEC.nnn is "REM A nnn", CONFIG.nnn "FILES=nnn".
    MenuSetup();
    support::TempDir top{"menutest"};
    fs::path root;     // drive C:
    fs::path menuDir;  // C:\MENU
    std::string programPath = "C:\\MENU\\MIRSANT.EXE";
    std::vector<std::string> extraOptions;  // more machine options
    std::string commandLine;                // the program's parameters
    std::string clock = "2026-03-04 10:15:00";
    double maxTime = 30;

    void Write(const fs::path& relative, const std::string& bytes) const;
    std::string Read(const fs::path& relative) const;
    bool Exists(const fs::path& relative) const;
    void Remove(const fs::path& relative) const;
    // Names of the entries of a directory of the drive, sorted.
    std::vector<std::string> List(const fs::path& relative) const;

    // Runs the menu with the script; screenshot commands may name files
    // relative to the work directory (the path outside the drive). The final
    // screenshot at exit goes to exitShot when given.
    RunResult Run(const std::string& script, const std::string& exitShot = "");
    fs::path work;  // outside the drive: script, log, dumps, screenshots
    Picture Shot(const std::string& name) const;
};

// Script lines that bring the menu to its main loop (past the start-up pause).
std::string AtMainLoop();
// A pause long enough for a dialog to open or close.
std::string Settle();

// Pixel probes of the main screen.
bool EntrySelected(const Picture& p, int n);   // list entry n drawn sunken
bool ButtonPressed(const Picture& p, int k);   // command button k sunken
bool DialogOpen(const Picture& p);             // something over (160,136)-(480,310)
// Any text pixel (colour 0) in the character cell row centred on y, x1..x2.
bool TextInRow(const Picture& p, int y, int x1, int x2);
// The slot whose entry is drawn selected, 0 when none or several.
int SelectedEntry(const Picture& p);

}  // namespace menutest
