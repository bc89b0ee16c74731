// Who may include whom, across the repository's folders. Each program has a
// folder of its own (menu/, notice/, each folder of tools/); what several
// share lies in common/ (and console/, the text console); the machine is
// reached through platform/'s headers alone. So no program includes another
// program's folder, only the menu includes menu/, and the shared layers never
// include a program. The menu's own floors are the house test's
// (tests/menu/house_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

// The folder that stands for a file's part of the repository: "menu",
// "notice", "tools/install", "common", "console", "platform",
// "platform/host", "platform/dos", "util/seal", ... ("" for the top).
std::string Part(const std::string& path) {
    const std::vector<std::string> twoDeep = {"tools", "util", "platform"};
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return "";
    const std::string top = path.substr(0, slash);
    for (const std::string& t : twoDeep) {
        if (top != t) continue;
        const size_t second = path.find('/', slash + 1);
        if (second == std::string::npos) return top;  // platform/graph.h: the shared platform
        return path.substr(0, second);
    }
    return top;
}

bool IsProgram(const std::string& part) { return part == "menu" || part == "notice" || part.rfind("tools/", 0) == 0; }

// Why from may not include to, or "" when it may. Paths from the top of the
// repository; to as the #include names it.
std::string Violation(const std::string& from, const std::string& to) {
    const std::string a = Part(from), b = Part(to);
    if (a == b) return "";
    // The exit codes are facts alone, for the start-up code and the host's
    // window too.
    if (to == "common/exit_code_list.h" || to == "common/exit_codes.h") return "";
    if (b == "tests" || b == "fuzz" || b.rfind("util/", 0) == 0) return "a tool or a test is no part of a program";
    if (b == "platform/host" || b == "platform/dos")
        return a.rfind("platform/", 0) == 0 ? "" : "the machine is reached through platform/'s headers alone";
    if (IsProgram(b)) return IsProgram(a) ? "a program includes another program's folder" : "a shared layer includes a program";
    if (b == "console" && (a == "common" || a.rfind("platform", 0) == 0)) return "console/ lies above " + a + "/";
    if (b == "common" && a.rfind("platform", 0) == 0) return "common/ lies above platform/";
    return "";
}

TEST(IncludeRules, TheCheckerKnowsEachRule) {
    EXPECT_EQ(Violation("tools/warmboot/warmboot.cpp", "common/restart.h"), "");
    EXPECT_EQ(Violation("tools/install/install.cpp", "tools/install/install_files.h"), "");
    EXPECT_EQ(Violation("menu/base/run_record.cpp", "common/menu_outcome.h"), "");
    EXPECT_EQ(Violation("console/console.cpp", "platform/text_screen.h"), "");
    EXPECT_EQ(Violation("platform/host/vga.cpp", "platform/host/machine.h"), "");
    EXPECT_EQ(Violation("util/seal/seal.cpp", "common/crc32.h"), "");
    EXPECT_EQ(Violation("platform/dos/crt0.S", "common/exit_code_list.h"), "");
    EXPECT_EQ(Violation("platform/host/window.cpp", "common/exit_codes.h"), "");
    EXPECT_NE(Violation("tools/warmboot/warmboot.cpp", "tools/countdown/count_parameter.h"), "");
    EXPECT_NE(Violation("tools/menufail/menufail.cpp", "menu/base/state.h"), "");
    EXPECT_NE(Violation("notice/notice.cpp", "tools/menufail/repair_text.h"), "");
    EXPECT_NE(Violation("menu/control/main.cpp", "tools/install/menu_paths.h"), "");
    EXPECT_NE(Violation("util/seal/seal.cpp", "menu/control/self_check.h"), "");
    EXPECT_NE(Violation("common/paths.cpp", "menu/data/file_paths.h"), "");
    EXPECT_NE(Violation("common/paths.cpp", "console/console.h"), "");
    EXPECT_NE(Violation("platform/graph.cpp", "common/paths.h"), "");
    EXPECT_NE(Violation("platform/dos/crt0.S", "common/crc32.h"), "");
    EXPECT_NE(Violation("menu/data/line_reader.cpp", "platform/host/machine.h"), "");
    EXPECT_NE(Violation("tools/cfgcheck/cfgcheck.cpp", "util/bldtool/bld_format.h"), "");
}

TEST(IncludeRules, NoFolderIncludesWhatItMayNot) {
    const fs::path top = MIRSANT_SOURCE_DIR;
    int files = 0;
    for (const char* dir : {"menu", "notice", "tools", "common", "console", "platform", "util"}) {
        for (auto& e : fs::recursive_directory_iterator(top / dir)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".S") continue;
            ++files;
            const std::string from = fs::relative(e.path(), top).string();
            for (const std::string& line : support::Lines(support::ReadFile(e.path()))) {
                if (line.rfind("#include \"", 0) != 0) continue;
                const std::string to = line.substr(10, line.find('"', 10) - 10);
                if (to.find('/') == std::string::npos) continue;  // beside the file itself (util/bldtool)
                const std::string why = Violation(from, to);
                EXPECT_EQ(why, "") << from << " includes " << to;
            }
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found";
}

}  // namespace
