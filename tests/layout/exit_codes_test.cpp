// The exit codes live in one table (common/exit_code_list.h). The README's
// table of the menu's codes says the same as it, and no program ends with a
// bare number of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/exit_code_list.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

struct Code {
    std::string who, name;
    int code;
};

#define MIRSANT_TEST_CODE(who, name, code) {#who, #name, code},
const std::vector<Code> codes = {MIRSANT_EXIT_CODES(MIRSANT_TEST_CODE)};
#undef MIRSANT_TEST_CODE

// What the menu can end with: its own codes, its start-up code's and the
// console's break.
std::set<int> MenuCodes() {
    std::set<int> s;
    for (const Code& c : codes)
        if (c.who == "Menu" || c.who == "Start" || c.who == "Console") s.insert(c.code);
    return s;
}

struct Table {
    std::string file;
    std::set<int> rows;       // codes that have a row of their own
    std::set<int> mentioned;  // every number the table's rows name
};

// The Markdown tables headed "| code | ...": the menu's exit codes in the
// README and on the menu's reference page (the other programs' pages have
// tables of their own codes).
std::vector<Table> CodeTables(const fs::path& top) {
    std::vector<fs::path> files = {top / "README.md"};
    if (fs::exists(top / "docs/reference/mirsant.md")) files.push_back(top / "docs/reference/mirsant.md");
    const std::regex header(R"(^\|\s*code\s*\|.*)", std::regex::icase);
    const std::regex rowCode(R"(^\|\s*\**\s*(\d+)\s*\**\s*\|)");
    const std::regex number(R"(\b\d+\b)");
    std::vector<Table> tables;
    for (const fs::path& f : files) {
        bool inTable = false;
        for (const std::string& line : support::Lines(support::ReadFile(f))) {
            if (std::regex_match(line, header)) {
                tables.push_back({fs::relative(f, top).string(), {}, {}});
                inTable = true;
                continue;
            }
            if (!inTable) continue;
            if (line.rfind("|", 0) != 0) {
                inTable = false;
                continue;
            }
            std::smatch m;
            if (std::regex_search(line, m, rowCode)) tables.back().rows.insert(std::stoi(m[1]));
            for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it)
                tables.back().mentioned.insert(std::stoi(it->str()));
        }
    }
    return tables;
}

TEST(ExitCodes, TheReadmesTableSaysWhatTheTableHolds) {
    const std::vector<Table> tables = CodeTables(MIRSANT_SOURCE_DIR);
    ASSERT_FALSE(tables.empty()) << "no table headed \"| code | ...\" in README.md or docs/";
    const std::set<int> menu = MenuCodes();
    for (const Table& t : tables) {
        for (const Code& c : codes)
            if (menu.count(c.code))
                EXPECT_TRUE(t.mentioned.count(c.code)) << t.file << " does not name " << c.name << " (" << c.code << ")";
        for (int row : t.rows) EXPECT_TRUE(menu.count(row)) << t.file << " has a row for " << row << ", no code of the menu";
    }
}

// DOS keeps the low byte of an exit code: a larger one would end as another.
TEST(ExitCodes, EveryCodeFitsAByte) {
    for (const Code& c : codes) {
        EXPECT_GE(c.code, 0) << c.name;
        EXPECT_LE(c.code, 255) << c.name;
    }
}

// A program ends through its names: PrcExit, EndProgram and FatalErrorExit
// never get a bare number, nor does DOS's exit call in the start-up code.
TEST(ExitCodes, NoProgramEndsWithABareNumber) {
    const fs::path top = MIRSANT_SOURCE_DIR;
    const std::regex call(R"((PrcExit|EndProgram)\(\s*\d|FatalErrorExit\([^;]*,\s*\d+\s*\))");
    const std::regex dosExit(R"(\$0x4c[0-9a-fA-F]{2}\b)");
    int files = 0;
    for (const char* dir : {"menu", "notice", "tools", "common", "console", "platform/dos"}) {
        for (auto& e : fs::recursive_directory_iterator(top / dir)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".S") continue;
            ++files;
            int n = 0;
            for (const std::string& line : support::Lines(support::ReadFile(e.path()))) {
                ++n;
                EXPECT_FALSE(std::regex_search(line, call) || std::regex_search(line, dosExit))
                    << fs::relative(e.path(), top).string() << ":" << n << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
