/*
 * Tests the coin, bullet, kill and star counters that GameDataController holds in memory, in
 * PlayerPrefs and on the HUD texts. A test seeds the store, calls make() to get a loaded
 * controller, changes a counter and then looks at the store and the texts. Stars take another
 * path: they gather for the running level and reach the store through SaveStar. The last tests
 * push the counters to the ends of the int range and check SaturatingAdd on its own.
 */
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <unistd.h>

#include "GameTestSupport.h"
#include "persist/Counters.h"
#include "persist/GameDataController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

using eng::PlayerPrefs;

namespace {

class GameData : public ::testing::Test, public gametest::Fixture {
protected:
    // The texts are linked before the frame runs, so the loaded values are on them when make()
    // returns. Values a test wants loaded have to be in PlayerPrefs before the call.
    GameDataController* make() {
        eng::Object* o = world().CreateObject("Game Data");
        coinText = world().CreateObject("Coin")->AddComponent<eng::Text>();
        bulletText = world().CreateObject("Bullet")->AddComponent<eng::Text>();
        auto* d = o->AddComponent<GameDataController>();
        d->txtCoin.reset(coinText);
        d->txtBullet.reset(bulletText);
        frames(1);
        return d;
    }
    // make() sets both pointers anew on each call, which the SaveStar test relies on because it
    // resets the engine between steps.
    eng::Text* coinText = nullptr;
    eng::Text* bulletText = nullptr;
};

TEST_F(GameData, LoadsTheCountersAndShowsThem) {
    PlayerPrefs::SetInt("Coin", 120);
    PlayerPrefs::SetInt("Bullet", 3);
    PlayerPrefs::SetInt("CoinAchievement", 900);
    PlayerPrefs::SetInt("EnemyKilled", 17);
    GameDataController* d = make();
    EXPECT_EQ(GameDataController::instance, d);
    EXPECT_EQ(d->_Coin(), 120);
    EXPECT_EQ(d->_Bullet(), 3);
    EXPECT_EQ(d->coinAchievement, 900);
    EXPECT_EQ(d->enemyKilled, 17);
    EXPECT_EQ(d->_StarInLevel(), 0);
    EXPECT_EQ(coinText->text, "120");
    EXPECT_EQ(bulletText->text, "3");
}

TEST_F(GameData, CounterChangesReachTheStoreAndTheHudAtOnce) {
    GameDataController* d = make();
    d->AddCoin(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinAchievement"), 1);
    EXPECT_EQ(coinText->text, "1");
    d->AddCoin(4);
    // The balance goes 1 + 4 - 2 = 3, while the achievement counts only what was earned, 1 + 4 =
    // 5.
    d->SubCoin(2);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinAchievement"), 5) << "spending does not lower the achievement";
    d->AddBullet(10);
    d->SubBullet(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Bullet"), 9);
    EXPECT_EQ(bulletText->text, "9");
    d->AddStarInLevel(1);
    d->AddStarInLevel(1);
    EXPECT_EQ(d->_StarInLevel(), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("StarLevel1")) << "stars are stored only by a win";
    d->AddEnemyKill();
    EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 1);
}

// Only the gain over a level's stored best is added to the totals: level 5 is won with 2, 1 and 3
// stars, so its totals read 2, 2 and 3. World totals are kept apart: the last win adds 3 to world
// 1's 2, giving 5, and the sum over all worlds goes from 6 to 9.
TEST_F(GameData, SaveStarKeepsTheBestAndGrowsTotalsByTheGain) {
    struct Step {
        int level, world, stars;
        int expectLevel, expectWorldTotal, expectAll;
    };
    // One store across the steps, as across several wins.
    const Step steps[] = {
        {5, 2, 2, 2, 2, 2},  {5, 2, 1, 2, 2, 2},  {5, 2, 3, 3, 3, 3},
        {6, 2, 1, 1, 4, 4},  {20, 0, 2, 2, 2, 6},  // "World" missing: world 1
        {-1, 1, 3, 3, 5, 9},                      // a boss level keeps its own negative key
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "level " << s.level << " stars " << s.stars);
        // The world total is chosen by this key, not by the level number: level 20 with the key
        // missing counts towards world 1.
        if (s.world) PlayerPrefs::SetInt("World", s.world);
        else PlayerPrefs::DeleteKey("World");
        const int w = s.world ? s.world : 1;
        // Each step starts with a new controller that has no stars in hand, while PlayerPrefs
        // carries the bests and totals over from the step before.
        eng::Engine::instance().reset();
        GameDataController* d = make();
        d->AddStarInLevel(s.stars);
        d->SaveStar(s.level);
        EXPECT_EQ(PlayerPrefs::GetInt("StarLevel" + std::to_string(s.level)), s.expectLevel);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalStars" + std::to_string(w)), s.expectWorldTotal);
        EXPECT_EQ(PlayerPrefs::GetInt("StarsAchievement"), s.expectAll);
        EXPECT_EQ(d->world, w);
    }
}

// No stars against no stored best is no gain, so the keys are not even created with a 0 in them.
TEST_F(GameData, ZeroStarsOnAFreshStoreStoresNothing) {
    GameDataController* d = make();
    d->SaveStar(3);
    EXPECT_FALSE(PlayerPrefs::HasKey("StarLevel3"));
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalStars1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("StarsAchievement"));
}

// Instance() creates the object and has the stored coins loaded without a frame having run; the
// second call returns the same controller.
TEST_F(GameData, InstanceMakesOneWhenTheSceneHasNone) {
    PlayerPrefs::SetInt("Coin", 8);
    GameDataController* d = GameDataController::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject().name(), "Game Data");
    EXPECT_EQ(d->coin, 8);
    EXPECT_EQ(GameDataController::Instance(), d);
    d->UpdateData();  // no HUD texts: only the store
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 8);
}

TEST_F(GameData, ACollectedCoinIsOnDiskAfterTheFrame) {
    // The process id keeps test runs at the same time off each other's file, and removing a
    // leftover file keeps old coins out of the count.
    const std::string path = testing::TempDir() + "/gamedata_prefs-" + std::to_string(::getpid()) + ".db";
    std::remove(path.c_str());
    auto store = eng::PrefStore::open(path);
    // Has to come before make(), so that the controller loads from and writes to this file.
    eng::PrefStore::setCurrent(store.get());
    GameDataController* d = make();
    d->AddCoin(1);
    store->endFrame();  // the commit the app makes after every frame
    // Read by a second connection while the game's is still open, as after a kill.
    auto other = eng::PrefStore::open(path);
    EXPECT_EQ(other->getInt("Coin", 0), 1);
    EXPECT_EQ(other->getInt("CoinAchievement", 0), 1);
    // The store ends with this test, so it must not stay the current one for later tests.
    eng::PrefStore::setCurrent(nullptr);
}

}  // namespace

namespace {

// Counters at the top of the int range stay there: one more coin used to store -2147483644.
TEST_F(GameData, CountersStopAtTheEndsOfTheirRangeInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    PlayerPrefs::SetInt("Coin", kMax);
    // Starts inside the range: adding 10 would pass the top by 5, so the bullets stop at kMax.
    PlayerPrefs::SetInt("Bullet", kMax - 5);
    PlayerPrefs::SetInt("CoinAchievement", kMax);
    PlayerPrefs::SetInt("EnemyKilled", kMax);
    PlayerPrefs::SetInt("StarsAchievement", kMax);
    GameDataController* d = make();
    d->AddCoin(1);
    d->AddBullet(10);
    d->AddEnemyKill();
    d->AddStarInLevel(3);
    d->SaveStar(4);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), kMax);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinAchievement"), kMax);
    EXPECT_EQ(PlayerPrefs::GetInt("Bullet"), kMax);
    EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), kMax);
    EXPECT_EQ(PlayerPrefs::GetInt("StarsAchievement"), kMax);
    // The total is full, yet the level's own best still goes from nothing to 3.
    EXPECT_EQ(PlayerPrefs::GetInt("StarLevel4"), 3);
    EXPECT_EQ(coinText->text, std::to_string(kMax));
    d->SubCoin(100);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), kMax - 100) << "spending from the top still works";
}

// A sum past either end sticks at that end. Adding kMin and kMax gives -1 exactly, since numbers
// of opposite sign cannot overflow.
TEST(Counters, SaturatingAddTable) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const struct {
        int value, delta, sum;
    } cases[] = {{1, 2, 3}, {kMax, 1, kMax}, {kMax - 1, 10, kMax}, {kMin, -1, kMin}, {kMin, kMax, -1}, {kMax, kMin, -1}, {-5, 5, 0}};
    for (const auto& c : cases) EXPECT_EQ(SaturatingAdd(c.value, c.delta), c.sum) << c.value << " + " << c.delta;
}

}  // namespace
