#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The game's folders include only folders below them (the host service on top, the engine at the
// bottom), and no two components of different folders include each other, except the level
// controller and the hero (the referee and the player). This reads every #include under src/.
namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> kTier = {
    {"host", 4}, {"menus", 3},   {"map", 3},     {"play", 2},    {"bosses", 2},
    {"enemies", 2}, {"objects", 2}, {"player", 2}, {"persist", 1}, {"platform", 0},
};
const std::set<std::string> kAllowedCircle = {"play/GameController", "player/PlayerController"};

struct Edge {
    std::string from, to;  // "folder/Stem" of the including and included file
    std::string where;     // file:line
};

fs::path srcRoot() { return fs::path(PIMBO_ASSET_DIR).parent_path() / "src"; }

std::string folderOf(const std::string& unit) { return unit.substr(0, unit.find('/')); }

// "play/GameController.cpp" -> "play/GameController"; engine files count as one unit per module.
std::string unitOf(const fs::path& rel) {
    const std::string s = rel.generic_string();
    if (s.rfind("platform/", 0) == 0) return "platform";
    return (rel.parent_path() / rel.stem()).generic_string();
}

std::vector<Edge> gameIncludes() {
    std::vector<Edge> edges;
    const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot())) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), srcRoot());
        const std::string ext = rel.extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        if (rel == "main.cpp") continue;  // the program itself sits above every layer
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const fs::path target(m[1].str());
            if (!kTier.contains(target.begin()->string())) continue;  // a header next to the file or a library
            edges.push_back({unitOf(rel), unitOf(target), rel.generic_string() + ":" + std::to_string(n)});
        }
    }
    return edges;
}

TEST(Layering, NoFolderIncludesAFolderAboveIt) {
    const auto edges = gameIncludes();
    ASSERT_GT(edges.size(), 50u) << "the include lines were not found under " << srcRoot();
    for (const Edge& e : edges) {
        const std::string a = folderOf(e.from), b = folderOf(e.to);
        ASSERT_TRUE(kTier.contains(a)) << e.where << ": a folder the layer order does not know: " << a;
        EXPECT_LE(kTier.at(b), kTier.at(a)) << e.where << ": " << a << " includes " << e.to << ", which sits above it";
        if (a == "platform") EXPECT_EQ(b, "platform") << e.where << ": the engine includes the game";
    }
}

TEST(Layering, NoTwoComponentsOfDifferentFoldersIncludeEachOtherButTheRefereeAndTheHero) {
    std::map<std::string, std::set<std::string>> includes;
    std::map<std::pair<std::string, std::string>, std::string> where;
    for (const Edge& e : gameIncludes()) {
        if (e.from == e.to || e.from == "platform") continue;
        includes[e.from].insert(e.to);
        where.emplace(std::make_pair(e.from, e.to), e.where);
    }
    for (const auto& [a, targets] : includes) {
        for (const std::string& b : targets) {
            // One folder is one family (the hero and its bullets); the rule is between folders.
            if (a >= b || folderOf(a) == folderOf(b) || !includes[b].contains(a)) continue;
            EXPECT_TRUE(kAllowedCircle.contains(a) && kAllowedCircle.contains(b))
                << a << " and " << b << " include each other: " << where[{a, b}] << ", " << where[{b, a}];
        }
    }
}

}  // namespace
