// Starts the simulated PC for a console test and reads its text cells.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_screen.h"
#include "platform/host/machine.h"
#include "tests/support/files.h"

class ConsoleFixture : public ::testing::Test {
protected:
    // Headless machine with the options; fresh screen, keyboard and clock.
    static void Start(std::vector<std::string> options) {
        options.insert(options.begin(), "--headless");
        std::string error;
        ASSERT_TRUE(host::StartForTest(options, error)) << error;
    }
    // Rows and columns from 1, as the console counts them.
    static char Char(int row, int column) { return char(TxsGetCell(u16((row - 1) * 80 + column - 1)) & 0xFF); }
    static int Attr(int row, int column) { return TxsGetCell(u16((row - 1) * 80 + column - 1)) >> 8; }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    static std::string Read(const std::string& path) { return support::ReadFile(path); }
    // Line n (from 1) of a text dump: rows 1..25 are characters, 27..51 attributes.
    static std::string DumpLine(const std::string& dump, int n) {
        const std::vector<std::string> lines = support::Lines(dump);
        return n >= 1 && size_t(n) <= lines.size() ? lines[n - 1] : "";
    }

    support::TempDir scratch{"console_test"};
    std::string dir = scratch.path;
};
