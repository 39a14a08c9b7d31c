/*
 * Keeps the counters of coins, bullets, stars and kills and writes them to PlayerPrefs. Awake
 * loads stored values and makes the controller the shared instance; coin and bullet changes then
 * go through UpdateData, which refreshes the texts and the store together. Stars stay in memory
 * until SaveStar compares them with the level's stored best, and kills go straight to the store.
 */
#include "persist/GameDataController.h"

#include <string>

#include "persist/Counters.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

using eng::PlayerPrefs;

GameDataController* GameDataController::instance = nullptr;

ENG_REGISTER(GameDataController) {
    t.field("bullet", &GameDataController::bullet);
    t.field("coin", &GameDataController::coin);
    t.field("starsInLevel", &GameDataController::starsInLevel);
    t.field("totalStars", &GameDataController::totalStars);
    t.field("world", &GameDataController::world);
    t.field("coinAchievement", &GameDataController::coinAchievement);
    t.field("enemyKilled", &GameDataController::enemyKilled);
    t.field("txtBullet", &GameDataController::txtBullet);
    t.field("txtCoin", &GameDataController::txtCoin);
    t.property("_Bullet", &GameDataController::_Bullet);
    t.property("_Coin", &GameDataController::_Coin);
    t.property("_StarInLevel", &GameDataController::_StarInLevel);
    t.method("UpdateData", &GameDataController::UpdateData);
    t.method("AddCoin", &GameDataController::AddCoin);
    t.method("SubCoin", &GameDataController::SubCoin);
    t.method("AddBullet", &GameDataController::AddBullet);
    t.method("SubBullet", &GameDataController::SubBullet);
    t.method("AddStarInLevel", &GameDataController::AddStarInLevel);
    t.method("AddEnemyKill", &GameDataController::AddEnemyKill);
    t.method("SaveStar", &GameDataController::SaveStar);
}

namespace {

// An empty text reference is skipped, so a controller made by Instance, which assigns no texts,
// can still count and store.
void showNumber(const eng::Ref<eng::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

GameDataController* GameDataController::Instance() {
    // The pointer alone is not enough: an instance that is no longer alive counts as none, and a
    // new one is made.
    if (instance && instance->alive()) return instance;
    eng::Object* o = eng::World::current().CreateObject("Game Data");
    return o->AddComponent<GameDataController>();
}

void GameDataController::Awake() {
    instance = this;
    bullet = PlayerPrefs::GetInt("Bullet", 0);
    coin = PlayerPrefs::GetInt("Coin", 0);
    coinAchievement = PlayerPrefs::GetInt("CoinAchievement", 0);
    enemyKilled = PlayerPrefs::GetInt("EnemyKilled", 0);
    showNumber(txtCoin, coin);
    showNumber(txtBullet, bullet);
}

void GameDataController::Start() {
    // Scene references resolve once the whole scene exists, so show the counters again now.
    showNumber(txtCoin, coin);
    showNumber(txtBullet, bullet);
}

void GameDataController::OnDestroy() {
    // A newer controller may have taken over in its Awake, and its pointer must survive the old
    // one's destruction.
    if (instance == this) instance = nullptr;
}

void GameDataController::UpdateData() {
    showNumber(txtCoin, coin);
    showNumber(txtBullet, bullet);
    PlayerPrefs::SetInt("Coin", coin);
    PlayerPrefs::SetInt("Bullet", bullet);
}

void GameDataController::AddCoin(int coinAdd) {
    coin = SaturatingAdd(coin, coinAdd);
    coinAchievement = SaturatingAdd(coinAchievement, coinAdd);
    // UpdateData does not store this total, so it is written here.
    PlayerPrefs::SetInt("CoinAchievement", coinAchievement);
    UpdateData();
}

void GameDataController::SubCoin(int coinSub) {
    // A negative delta reuses the clamped addition; coinAchievement stays as it is, so spending
    // does not lower it.
    coin = SaturatingAdd(coin, -coinSub);
    UpdateData();
}

void GameDataController::AddBullet(int bulletAdd) {
    bullet = SaturatingAdd(bullet, bulletAdd);
    UpdateData();
}

void GameDataController::SubBullet(int bulletSub) {
    bullet = SaturatingAdd(bullet, -bulletSub);
    UpdateData();
}

void GameDataController::AddStarInLevel(int starAdd) { starsInLevel = SaturatingAdd(starsInLevel, starAdd); }

void GameDataController::AddEnemyKill() {
    // Read back from the store so kills counted by another controller this run are not lost.
    enemyKilled = SaturatingAdd(PlayerPrefs::GetInt("EnemyKilled", 0), 1);
    PlayerPrefs::SetInt("EnemyKilled", enemyKilled);
}

// Only a gain over the stored best counts: with 2 stored and 3 collected, the level goes to 3 and
// both totals grow by 1. A second call with the same count changes nothing in the store.
void GameDataController::SaveStar(int currentLevel) {
    const std::string levelKey = "StarLevel" + std::to_string(currentLevel);
    const int old = PlayerPrefs::GetInt(levelKey, 0);
    // The "World" key decides which world's total grows, so it must already name the level's
    // world.
    world = PlayerPrefs::GetInt("World", 1);
    const std::string worldKey = "TotalStars" + std::to_string(world);
    totalStars = PlayerPrefs::GetInt(worldKey, 0);
    const int achievement = PlayerPrefs::GetInt("StarsAchievement", 0);
    if (old >= starsInLevel) return;
    PlayerPrefs::SetInt(levelKey, starsInLevel);
    totalStars = SaturatingAdd(totalStars, starsInLevel - old);
    PlayerPrefs::SetInt(worldKey, totalStars);
    PlayerPrefs::SetInt("StarsAchievement", SaturatingAdd(achievement, starsInLevel - old));
}
