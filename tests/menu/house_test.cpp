// The menu's files use one another without a circle: following the includes
// from any file never leads back to it. The one exception allowed is the
// configuration switch drawing its own dialogs (menu/data/config_switch uses
// menu/screen/ while the screens call the switch). Its folders are floors:
// an include never runs up from one folder to a higher one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

// A file and its header are one unit: "menu/screen/dialog".
using Graph = std::map<std::string, std::set<std::string>>;

std::string Unit(const fs::path& file) {
    return (fs::path("menu") / fs::relative(file, MENU_SOURCE_DIR)).replace_extension().string();
}

bool Allowed(const std::string& from, const std::string& to) {
    return from == "menu/data/config_switch" && to.rfind("menu/screen/", 0) == 0;
}

Graph Includes(const fs::path& dir) {
    Graph g;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string from = Unit(e.path());
        g[from];
        for (const std::string& line : support::Lines(support::ReadFile(e.path()))) {
            const std::string lead = "#include \"menu/";
            if (line.rfind(lead, 0) != 0) continue;
            const std::string to =
                fs::path(line.substr(10, line.find('"', 10) - 10)).replace_extension().string();
            if (to != from && !Allowed(from, to)) g[from].insert(to);
        }
    }
    return g;
}

// A path from start back to start, empty when there is none.
std::vector<std::string> CircleFrom(const Graph& g, const std::string& start) {
    std::vector<std::string> path = {start};
    std::set<std::string> seen;
    std::vector<std::pair<std::string, std::set<std::string>::const_iterator>> stack;
    auto edges = [&](const std::string& u) -> const std::set<std::string>& {
        static const std::set<std::string> none;
        auto it = g.find(u);
        return it == g.end() ? none : it->second;
    };
    stack.push_back({start, edges(start).begin()});
    while (!stack.empty()) {
        auto& [u, next] = stack.back();
        if (next == edges(u).end()) {
            stack.pop_back();
            path.pop_back();
            continue;
        }
        const std::string v = *next++;
        if (v == start) {
            path.push_back(v);
            return path;
        }
        if (!seen.insert(v).second) continue;
        path.push_back(v);
        stack.push_back({v, edges(v).begin()});
    }
    return {};
}

// control/ on top; data/ and screen/ side by side, as the switch draws and
// the screens call the editor batch; then pointer/; base/ (state, ending)
// below everything. -1: a folder not placed yet.
int Floor(const std::string& unit) {
    const std::string folder = fs::path(unit).parent_path().filename().string();
    const std::map<std::string, int> floors = {{"base", 0}, {"pointer", 1}, {"data", 2}, {"screen", 2}, {"control", 3}};
    auto it = floors.find(folder);
    return it == floors.end() ? -1 : it->second;
}

TEST(MenuHouse, IncludesRunDownTheFloors) {
    const Graph g = Includes(MENU_SOURCE_DIR);
    ASSERT_GT(g.size(), 10u) << "the menu's sources were not found";
    for (auto& [unit, uses] : g) {
        ASSERT_GE(Floor(unit), 0) << unit << ": a folder with no floor";
        for (const std::string& used : uses) EXPECT_LE(Floor(used), Floor(unit)) << unit << " uses " << used;
    }
}

TEST(MenuHouse, NoCircleOfIncludes) {
    const Graph g = Includes(MENU_SOURCE_DIR);
    ASSERT_GT(g.size(), 10u) << "the menu's sources were not found";
    for (auto& [unit, uses] : g) {
        const std::vector<std::string> circle = CircleFrom(g, unit);
        std::string shown;
        for (const std::string& u : circle) shown += (shown.empty() ? "" : " -> ") + u;
        EXPECT_TRUE(circle.empty()) << shown;
    }
}

// The checker itself finds a circle of three and lets the switch's one pass.
TEST(MenuHouse, CheckerFindsACircleAndAllowsTheSwitch) {
    const Graph circle = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
    EXPECT_EQ(CircleFrom(circle, "a"), (std::vector<std::string>{"a", "b", "c", "a"}));
    EXPECT_TRUE(CircleFrom(circle, "d").empty()) << "d leads into the circle but is not on it";
    EXPECT_TRUE(Allowed("menu/data/config_switch", "menu/screen/dialog"));
    EXPECT_FALSE(Allowed("menu/screen/dialog", "menu/control/main_loop"));
}

}  // namespace
