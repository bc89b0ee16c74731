// Reliability harness: each session is a fresh copy of the demo set-up
// mounted as drive C:, beside a directory outside the mount that no run may
// touch, and one headless run of the real host binary with its peak memory.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/menu/scenario.h"
#include "tests/support/files.h"

namespace rel {

namespace fs = std::filesystem;

using support::ReadFile;
using support::Snapshot;
using support::Tree;
using support::WriteFile;

struct Outcome {
    int status = -1;         // exit status, 128 + signal when killed
    bool signalled = false;  // the process died of a signal (a crash)
    long peakRssKb = 0;      // the run's peak resident set, KB
    std::string dump;        // --text-dump
    std::string log;         // --log
    std::vector<std::string> Rows() const;  // the 25 text rows, trailing blanks cut
    bool ShowsRow(const std::string& text) const;  // some row is exactly text
};

// Screenshots are read with the menu scenarios' reader.
using Picture = menutest::Picture;
// The cells of the top text row that the run-time error stop wrote over the
// graphics screen (white text on black), 0 when there is no such text.
int TopRowCells(const Picture& p);

class Session {
  public:
    Session();
    support::TempDir scratch{"reliability"};
    fs::path top = scratch.path;  // holds the four below
    fs::path root;     // drive C:, a copy of the demo set-up
    fs::path program;  // C:\MIRSANT
    fs::path outside;  // beside the mount: must never change
    fs::path work;     // script, dumps, screenshot
    std::vector<std::string> options;
    std::string commandLine;
    double maxTime = 12;

    // Runs the menu with the script; the screenshot at exit goes to
    // work/exit.png.
    Outcome Run(const std::string& script);
    Picture ExitShot() const;
    // The drive and the outside directory together, keyed "C/..." and
    // "outside/...".
    Tree State() const;
};

// The demo set-up as built, the reference for "unchanged".
inline fs::path DemoRoot() { return support::DemoDrive(); }

// Script pieces (virtual time): to the main loop past the start-up pause;
// long enough for a dialog to open or close.
std::string AtMainLoop();
std::string Settle();
// Selects the slot by its digit, answers the question with J, closes the
// report with Enter.
std::string SwitchTo(char digit);
// The editor command answered with J.
std::string Editor();

// The power-off sweeps (a cut before every file call a run makes): how many
// calls the --power-off pattern matched in a run's log ("file OP PATH" for
// each call not cut), and a directory put back to a tree Snapshot gave.
int CountCalls(const std::string& log);
// The cut points, from 1, a sweep tries of that many calls: every one on the
// host build; under the sanitizers, whose runs cost several times as much, a
// spread sample: the first and the last 16 and every fifth in between, so
// that every step of the run is still cut. SampleNote says which, for the
// sweep's figure line.
std::vector<int> CutPoints(int calls);
const char* SampleNote();
void RestoreTree(const fs::path& dir, const Tree& t);

// The lines the data files' reader sees, each written back with CR LF: lines
// end at CR (an LF right after belongs to it), at most 255 characters kept,
// the end at the first Ctrl-Z.
std::string ReaderLines(const std::string& source);

}  // namespace rel
