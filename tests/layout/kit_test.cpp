// The kit's one list (cmake/Kit.cmake) is read twice: by CMake, which makes
// generated/kit_files.h for INSTALL and the tests, and by util/kit_files.sh
// for the floppy's and the package's scripts. Both readings give the same
// files of each role in the same order.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "generated/kit_files.h"

namespace {

std::vector<std::string> Script(const std::string& role) {
    const std::string command = "sh '" MIRSANT_SOURCE_DIR "/util/kit_files.sh' " + role;
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        EXPECT_EQ(pclose(p), 0) << command;
    }
    std::istringstream words(out);
    std::vector<std::string> names;
    for (std::string w; words >> w;) names.push_back(w);
    return names;
}

#define KIT_TEST_NAME(name) name,
TEST(Kit, TheScriptsReadTheListAsTheBuildDoes) {
    const struct {
        const char* role;
        std::vector<std::string> built;
    } roles[] = {
        {"installer", {MIRSANT_KIT_INSTALLER(KIT_TEST_NAME)}},
        {"program", {MIRSANT_KIT_PROGRAM(KIT_TEST_NAME)}},
        {"images", {MIRSANT_KIT_IMAGES(KIT_TEST_NAME)}},
        {"batch", {MIRSANT_KIT_BATCH(KIT_TEST_NAME)}},
    };
    for (const auto& r : roles) {
        EXPECT_FALSE(r.built.empty()) << r.role;
        EXPECT_EQ(Script(r.role), r.built) << r.role;
    }
    // Roles asked together come in the list's order, as the scripts copy them.
    std::vector<std::string> both = roles[0].built;
    both.insert(both.end(), roles[1].built.begin(), roles[1].built.end());
    EXPECT_EQ(Script("installer program"), both);
    EXPECT_TRUE(Script("nothing").empty());
}
#undef KIT_TEST_NAME

}  // namespace
