// Starts the simulated PC for a console test and reads its text cells.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/text_screen.h"
#include "platform/host/machine.h"

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/console_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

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
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Line n (from 1) of a text dump: rows 1..25 are characters, 27..51 attributes.
    static std::string DumpLine(const std::string& dump, int n) {
        std::istringstream in(dump);
        std::string line;
        for (int i = 0; i < n && std::getline(in, line); ++i) {
        }
        return line;
    }

    std::string dir;
};
