// The menu's files use one another without a circle: following the includes
// from any file never leads back to it. Its folders are floors: an include
// never runs up from one folder to a higher one, nor sideways to another
// folder of the same floor. The configuration switch (menu/switch/) draws
// nothing: the screen calls it.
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
            if (to != from) g[from].insert(to);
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

std::string Folder(const std::string& unit) { return fs::path(unit).parent_path().filename().string(); }

// control/ on top; screen/, which draws and calls the switch and the editor
// batch; switch/; data/ and pointer/ side by side; base/ (state, ending)
// below everything. -1: a folder not placed yet.
int Floor(const std::string& unit) {
    const std::map<std::string, int> floors = {{"base", 0},   {"pointer", 1}, {"data", 1},
                                               {"switch", 2}, {"screen", 3},  {"control", 4}};
    auto it = floors.find(Folder(unit));
    return it == floors.end() ? -1 : it->second;
}

// Within its own folder a unit may use any other; across folders only down.
bool Downward(const std::string& from, const std::string& to) {
    return Folder(from) == Folder(to) || Floor(to) < Floor(from);
}

TEST(MenuHouse, IncludesRunDownTheFloors) {
    const Graph g = Includes(MENU_SOURCE_DIR);
    ASSERT_GT(g.size(), 10u) << "the menu's sources were not found";
    for (auto& [unit, uses] : g) {
        ASSERT_GE(Floor(unit), 0) << unit << ": a folder with no floor";
        for (const std::string& used : uses) EXPECT_TRUE(Downward(unit, used)) << unit << " uses " << used;
    }
}

// The switch reaches the screen neither through the menu's floors above it
// nor straight through the machine's graphics headers.
TEST(MenuHouse, TheSwitchIncludesNoGraphics) {
    const std::set<std::string> graphics = {"platform/graph.h",     "platform/pixel_plane.h", "platform/frame_buffer.h",
                                            "platform/vga_ports.h", "platform/video_bios.h",  "platform/retrace.h",
                                            "platform/mouse_driver.h"};
    int files = 0;
    for (auto& e : fs::directory_iterator(fs::path(MENU_SOURCE_DIR) / "switch")) {
        ++files;
        for (const std::string& line : support::Lines(support::ReadFile(e.path()))) {
            if (line.rfind("#include \"", 0) != 0) continue;
            const std::string header = line.substr(10, line.find('"', 10) - 10);
            EXPECT_EQ(graphics.count(header), 0u) << e.path().filename().string() << " includes " << header;
            EXPECT_NE(header.rfind("menu/screen/", 0), 0u) << e.path().filename().string() << " includes " << header;
            EXPECT_NE(header.rfind("menu/pointer/", 0), 0u) << e.path().filename().string() << " includes " << header;
        }
    }
    EXPECT_GE(files, 2) << "menu/switch/ was not found";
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

// The checker itself finds a circle of three, and tells a step down from one
// up or sideways.
TEST(MenuHouse, CheckerFindsACircleAndAStepUpOrSideways) {
    const Graph circle = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
    EXPECT_EQ(CircleFrom(circle, "a"), (std::vector<std::string>{"a", "b", "c", "a"}));
    EXPECT_TRUE(CircleFrom(circle, "d").empty()) << "d leads into the circle but is not on it";
    EXPECT_TRUE(Downward("menu/screen/switch_dialog", "menu/switch/config_switch"));
    EXPECT_TRUE(Downward("menu/data/file_paths", "menu/data/file_functions"));
    EXPECT_FALSE(Downward("menu/switch/config_switch", "menu/screen/dialog")) << "up";
    EXPECT_FALSE(Downward("menu/data/editor_batch", "menu/pointer/pointer")) << "sideways";
}

}  // namespace
