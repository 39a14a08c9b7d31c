#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

// Rules every shipped level map keeps, read from the files themselves.

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Feet rise of a ground jump and the air jump after it, with a margin (level 1's reach scenario
// measures 2.5 to 3 and about 2.4 more).
constexpr int kJumpReachTiles = 6;
// A jump carries the hero at most this many tiles sideways while he is that high.
constexpr int kJumpSidewaysTiles = 8;

json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

json property(const json& layer, const std::string& name, const json& fallback) {
    if (layer.contains("properties"))
        for (const auto& p : layer["properties"])
            if (p["name"] == name) return p["value"];
    return fallback;
}

std::set<int> heroGroundLayers() {
    const json player = readJson(fs::path(PIMBO_ASSET_DIR) / "prefabs/Player.json");
    std::set<int> out;
    for (const auto& c : player["root"]["components"])
        if (c["type"] == "PlayerController")
            for (int l : c["whatIsGround"]) out.insert(l);
    return out;
}

struct Grid {
    int w = 0, h = 0;
    std::vector<int> physicsLayer;  // per cell (x, y up), -1 when empty
    int at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? -1 : physicsLayer[size_t(y) * w + x]; }
};

Grid solidCells(const json& map) {
    Grid g;
    g.w = map["width"];
    g.h = map["height"];
    g.physicsLayer.assign(size_t(g.w) * g.h, -1);
    for (const auto& layer : map["layers"]) {
        if (layer["type"] != "tilelayer") continue;
        if (!property(layer, "solid", layer["name"] == "Ground").get<bool>()) continue;
        const int physics = property(layer, "layer", 8);
        const auto& data = layer["data"];
        for (int row = 0; row < g.h; ++row)
            for (int x = 0; x < g.w; ++x)
                if (data[size_t(row) * g.w + x].get<long long>() != 0) g.physicsLayer[size_t(g.h - 1 - row) * g.w + x] = physics;
    }
    return g;
}

std::vector<fs::path> shippedLevels() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(fs::path(PIMBO_ASSET_DIR) / "levels"))
        if (e.path().extension() == ".tmj") out.push_back(e.path());
    return out;
}

// The hero leaves a level only through the "Game Over" zone or the goal: its side borders run the
// whole height of the map, he cannot cling to them, and nothing he stands on near them lets one
// jump carry him over their top.
TEST(ShippedLevels, SideBordersCannotBeClimbedOrJumpedOver) {
    const std::set<int> ground = heroGroundLayers();
    ASSERT_FALSE(ground.empty());
    const auto levels = shippedLevels();
    ASSERT_FALSE(levels.empty());
    for (const fs::path& file : levels) {
        SCOPED_TRACE(file.filename().string());
        const Grid g = solidCells(readJson(file));
        for (int column : {0, g.w - 1}) {
            for (int y = 0; y < g.h; ++y) {
                const int layer = g.at(column, y);
                ASSERT_NE(layer, -1) << "border column " << column << " has a gap at y " << y;
                ASSERT_EQ(ground.count(layer), 0u)
                    << "border column " << column << " at y " << y << " is ground the hero can cling to";
            }
        }
        for (int x = 1; x < g.w - 1; ++x) {
            if (x > kJumpSidewaysTiles && x < g.w - 1 - kJumpSidewaysTiles) continue;
            for (int y = 0; y < g.h; ++y) {
                // The top row of a closed arena is its roof: no one gets above it to stand there.
                const bool standable = g.at(x, y) != -1 && y + 1 < g.h && g.at(x, y + 1) == -1;
                if (standable)
                    EXPECT_LT(y + 1 + kJumpReachTiles, g.h)
                        << "a surface at x " << x << ", y " << y + 1 << " is within a jump of the border's top";
            }
        }
    }
}

}  // namespace
