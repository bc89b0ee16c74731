// A fresh simulated PC for every test of the menu's screen parts: headless,
// graphics started, the menu's buffers reserved, the shared state at its
// start values; helpers to build images and read pixels back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"
#include "tests/support/files.h"

class ScreenTest : public ::testing::Test {
protected:
    // Starts the machine with the options and the script lines (written to a
    // temporary file), then graphics and, unless --no-mouse, the mouse.
    void Start(std::vector<std::string> options = {},
               const std::vector<std::string>& script = {});
    void TearDown() override;
    // Inside a death test: the program may end the process from here on.
    static void AllowExit();

    std::string scriptPath;
    std::unique_ptr<support::TempDir> scratch;  // holds the script
};

// Colours of the rectangle, row by row.
std::vector<u8> Snapshot(int x1, int y1, int x2, int y2);
// Number of pixels that differ between the two snapshots.
int Differences(const std::vector<u8>& a, const std::vector<u8>& b);
// Whether every pixel of the w x h area at (x, y) has the colour
// want(dx, dy), counted from (x, y); the first that differs is named.
::testing::AssertionResult AreaIs(int x, int y, int w, int h,
                                  const std::function<u8(int, int)>& want);
// Fills the rectangle with one colour straight into picture memory.
void Paint(int x1, int y1, int x2, int y2, u8 colour);
// Writes a w x h image in the GetImage layout into block, colour(x, y) for
// each pixel.
void WriteImage(FarPtr block, int w, int h, const std::function<u8(int, int)>& colour);
// An asymmetric test picture: an "F" of colour 2 on colour 5, so that flips
// and shifts show.
u8 LetterF(int x, int y);
// Fills the menu's text state: names "Name n", the five button texts.
void FillTexts();
// Last position the driver reports.
void DriverPosition(int& x, int& y);
