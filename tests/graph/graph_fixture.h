// A fresh headless machine in the 640x480 mode, and pictures of small
// regions as rows of characters ('0'..'9', 'A'..'F' for the colours) so that
// a failing test shows the pixels it got.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/host/machine.h"
#include "platform/pixel_plane.h"

inline void StartMachine(const std::vector<std::string>& options = {}) {
    std::string error;
    ASSERT_TRUE(host::StartForTest(options, error)) << error;
}

inline void StartGraphics() {
    StartMachine();
    i16 driver = GrDetect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), GrOk);
}

inline char ColourChar(u8 c) { return "0123456789ABCDEF"[c & 15]; }

// Rows y1..y2 of columns x1..x2, one string a row.
inline std::vector<std::string> Region(int x1, int y1, int x2, int y2) {
    std::vector<std::string> rows;
    for (int y = y1; y <= y2; ++y) {
        std::string row;
        for (int x = x1; x <= x2; ++x) row += ColourChar(PixGetPixel(u16(x), u16(y)));
        rows.push_back(row);
    }
    return rows;
}

inline void FillScreen(u8 colour) {
    SetFillStyle(SolidFill, colour);
    Bar(0, 0, GetMaxX(), GetMaxY());
}
