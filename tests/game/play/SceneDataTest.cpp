/*
 * Checks that data files and code agree. One test loads a small level from inline JSON, compares
 * the component fields with what the text names, and then runs the level for two frames. The other
 * works on the shipped assets: it follows a HUD icon from the canvas file through the sprite index
 * to its image, averages the visible pixels, and requires the coin and bullet icons to differ
 * clearly in colour. It needs neither a world nor the fixture.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "PlayTestSupport.h"
#include "play/CameraFollow.h"
#include "play/CheckpointControl.h"
#include "play/PauseManager.h"
#include "platform/data/SceneLoader.h"

namespace {

class LevelSceneData : public playtest::PlayFixture {};

// The level prefab sets these components' fields by name; a misspelt or mistyped field would stop
// every level from loading.
TEST_F(LevelSceneData, LevelComponentsLoadFromSceneDataByFieldName) {
    // References are written as object names or paths, such as "Pause Menu/SoundOn", and may lead
    // to an object or to a component on it: "Sparkle" has to arrive as its ParticleBurst and "Coin
    // Text" as its Text. There is no hero and no "Control Canvas" here, which the run at the end
    // relies on.
    const char* scene = R"({
      "version": 1,
      "objects": [
        {"name": "Start", "position": [1, 2]},
        {"name": "Heart1"}, {"name": "Heart2"}, {"name": "Heart3"},
        {"name": "Pause Menu", "active": false, "children": [{"name": "SoundOn"},
          {"name": "Title", "components": [{"type": "Text"}]}],
          "components": [{"type": "PauseManager", "soundOn": "Pause Menu/SoundOn", "levelText": "Pause Menu/Title"}]},
        {"name": "Coin Text", "components": [{"type": "Text"}]},
        {"name": "Sparkle", "components": [{"type": "ParticleBurst"}]},
        {"name": "Loading", "children": [{"name": "Overlay", "active": false}],
          "components": [{"type": "LoadingScreen", "loadingScreen": "Loading/Overlay",
                          "textList": ["a", "b", "c"]}]},
        {"name": "Game Data", "components": [{"type": "GameDataController", "txtCoin": "Coin Text"}]},
        {"name": "Flag"},
        {"name": "Checkpoint", "components": [{"type": "CheckpointControl", "flag": "Flag", "minY": 1, "maxY": 4}]},
        {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "Service"},
          {"type": "CameraFollow", "maxX": 42.5, "minX": -3, "minY": 0}]},
        {"name": "AudioController", "components": [{"type": "AudioSource"}, {"type": "AudioSource"},
          {"type": "AudioController", "listAudioClip": ["x"], "splashLogoName": "Logo"}]},
        {"name": "GameController", "components": [{"type": "BoxCollider2D"},
          {"type": "GameController", "currentCheckpoint": "Start", "blood1": "Heart1", "blood2": "Heart2",
           "blood3": "Heart3", "pauseMenu": "Pause Menu", "heartCollected": "Sparkle", "timeContinue": 5}]}
      ]
    })";
    ASSERT_TRUE(eng::loadSceneText(world(), scene, "level-data"));
    auto* gc = world().FindObjectOfType<GameController>();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->currentCheckpoint.get(), world().Find("Start"));
    EXPECT_EQ(gc->blood3.get(), world().Find("Heart3"));
    // The menu is declared inactive, so it is looked up with the search that includes inactive
    // objects. PauseManager sits on the same object, hence the true passed to its search further
    // down.
    EXPECT_EQ(gc->pauseMenu.get(), world().FindIncludingInactive("Pause Menu"));
    EXPECT_NE(gc->heartCollected.get(), nullptr);
    auto* ls = world().FindObjectOfType<LoadingScreen>();
    ASSERT_NE(ls, nullptr);
    EXPECT_EQ(ls->textList, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ls->loadingScreen.get(), world().FindIncludingInactive("Loading/Overlay"));
    auto* cp = world().FindObjectOfType<CheckpointControl>();
    ASSERT_NE(cp, nullptr);
    EXPECT_FLOAT_EQ(cp->maxY, 4);
    auto* follow = world().FindObjectOfType<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    // A value with a fraction also shows that the number is not cut to a whole one on the way.
    EXPECT_FLOAT_EQ(follow->maxX, 42.5f);
    auto* data = world().FindObjectOfType<GameDataController>();
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->txtCoin.get(), nullptr);
    auto* pm = world().FindObjectOfType<PauseManager>(true);
    ASSERT_NE(pm, nullptr);
    EXPECT_NE(pm->levelText.get(), nullptr);

    // The scene runs: a level without hero or canvas still starts.
    frames(2);
    EXPECT_EQ(GameController::instance, gc);
    // The blood of 3 is not in the scene text, so it shows that the controller's start-up ran.
    EXPECT_EQ(gc->blood, 3);
}

}  // namespace

namespace {

// Mean colour of the opaque pixels of the HUD icon on the named object of the shipped canvas.
struct Rgb {
    double r = 0, g = 0, b = 0;
};
// Finds the sprite name on the canvas, looks up its file in the index and averages the pixels. An
// unknown object, a missing sprite or an unreadable image gives all zeros, which the caller has to
// check before comparing colours.
Rgb hudIconColour(const std::string& objectName) {
    std::ifstream canvasFile(std::string(PIMBO_ASSET_DIR) + "/prefabs/ControlCanvas.json");
    const nlohmann::json canvas = nlohmann::json::parse(canvasFile);
    std::string sprite;
    // A std::function, because the lambda has to call itself for the children. If several objects
    // share the name, the last one visited decides the sprite.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.value("name", "") == objectName)
            for (const auto& c : node["components"])
                if (c["type"] == "Image") sprite = c["sprite"];
        if (node.contains("children"))
            for (const auto& ch : node["children"]) walk(ch);
    };
    walk(canvas["root"]);
    std::ifstream indexFile(std::string(PIMBO_ASSET_DIR) + "/art/sprites.json");
    const nlohmann::json index = nlohmann::json::parse(indexFile);
    if (sprite.empty() || !index["sprites"].contains(sprite)) return {};
    const std::string file = std::string(PIMBO_ASSET_DIR) + "/art/" + index["sprites"][sprite]["file"].get<std::string>();
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return {};
    // Converted so that each pixel is four bytes in the order red, green, blue, alpha, whatever
    // format the image had. The loop below indexes p[0] to p[3] on that basis.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    Rgb sum;
    long n = 0;
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through pitch and not through width times 4, because SDL may pad the end
        // of a row.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = row + x * 4;
            // Leaves out the transparent background and soft edges, whose colours would pull the
            // mean away from what the player sees.
            if (p[3] < 200) continue;
            sum.r += p[0], sum.g += p[1], sum.b += p[2];
            ++n;
        }
    }
    SDL_FreeSurface(s);
    // Without an opaque pixel there is nothing to divide by, so the result is zeros, as for a
    // missing icon.
    if (n == 0) return {};
    return {sum.r / n, sum.g / n, sum.b / n};
}

}  // namespace

// A player tells the two HUD counters apart at a glance: the bullet icon is not another coin.
TEST(HudArt, BulletAndCoinCountersHaveIconsOfClearlyDifferentColour) {
    const Rgb coin = hudIconColour("Coin icon");
    const Rgb bullet = hudIconColour("Bullet icon");
    // A sum of 0 is how hudIconColour reports failure. Without these two checks, one missing icon
    // could still pass, as black lies far from a bright colour.
    ASSERT_GT(coin.r + coin.g + coin.b, 0) << "the coin icon did not rasterise";
    ASSERT_GT(bullet.r + bullet.g + bullet.b, 0) << "the bullet icon did not rasterise";
    // Straight-line distance between the two mean colours, with channels from 0 to 255. A
    // difference of 60 in each channel gives about 104 and passes the limit of 90, while 50 in
    // each gives about 87 and fails.
    const double distance =
        std::sqrt((coin.r - bullet.r) * (coin.r - bullet.r) + (coin.g - bullet.g) * (coin.g - bullet.g) +
                  (coin.b - bullet.b) * (coin.b - bullet.b));
    EXPECT_GT(distance, 90.0) << "coin (" << coin.r << "," << coin.g << "," << coin.b << ") vs bullet (" << bullet.r
                              << "," << bullet.g << "," << bullet.b << ")";
}
