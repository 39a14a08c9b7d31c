/*
 * Drives the level map through its buttons and methods and checks the panels shown, the messages
 * sent to the host, the values stored in PlayerPrefs and the scenes requested. The Map tests load
 * the real scene with open(), which also fetches the LevelManager they call; values the map must
 * see while opening are stored before that. Scene changes are caught by a FakeScenes made after
 * open(), so the map itself still loads normally. The boss level's bullet drops are tested apart,
 * in a world built by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/EnemyYard.h"
#include "host/Service.h"
#include "map/BossLevelManager.h"
#include "map/LevelManager.h"
#include "persist/GlobalValue.h"
#include "persist/PlayerPrefsExtend.h"
#include "play/PlayTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Button.h"

using eng::PlayerPrefs;

namespace {

// The shipped map scene, opened by name as the game opens it, with a host that records messages.
class Map : public playtest::PlayFixture {
protected:
    // The asset roots and the resolver must be in place before loadNow, which finds the scene by
    // its name. The two frames let the scene start up before a test touches it.
    void open() {
        eng::Assets::setRoot(PIMBO_ASSET_DIR);
        eng::RenderAssets::setRoot(PIMBO_ASSET_DIR);
        playtest::useGameClips();
        eng::Engine::instance().scenes().setResolver(eng::makeSceneResolver());
        ASSERT_TRUE(eng::Engine::instance().scenes().loadNow("LevelManager", world()));
        frames(2);
        map = LevelManager::Find();
        ASSERT_NE(map, nullptr);
    }
    // The engine is a single shared instance that outlives the fixture, so the resolver is taken
    // out again for the tests that follow.
    ~Map() override { eng::Engine::instance().scenes().setResolver(nullptr); }
    eng::Object* find(const std::string& path) { return world().FindIncludingInactive("Canvas")->Find(path); }
    // A missing object counts as not up, and so does an active panel under an inactive parent.
    bool up(const std::string& path) {
        eng::Object* o = find(path);
        return o && o->activeInHierarchy();
    }
    void click(const std::string& path) { find(path)->GetComponent<eng::Button>()->pointerClick(); }
    int count(const std::string& text) const { return static_cast<int>(std::count(sent().begin(), sent().end(), text)); }

    LevelManager* map = nullptr;
};

TEST_F(Map, OpensWithoutAWarningAndSaysWhatItDoes) {
    // Created before open() so that warnings raised while the scene loads are collected too.
    enemytest::Warnings warnings;
    open();
    frames(30);
    EXPECT_TRUE(warnings.lines.empty()) << warnings.joined();
    click("World1/Level 1");
    EXPECT_EQ(count("OpenPrepareGame"), 1);
    click("Play Menu/Cancel");
    EXPECT_EQ(count("OpenCancelLoadLevel"), 1);
    click("World1/Level 2");
    EXPECT_EQ(count("OpenLevelLock"), 1);
    click("LevelLock/Unlock Button");
    EXPECT_EQ(count("OpenUnlock"), 1);
    click("Unlock/Refuse");
    EXPECT_EQ(count("CloseUnlock"), 1);
    EXPECT_TRUE(warnings.lines.empty()) << warnings.joined();
}

TEST_F(Map, PlayLoadsTheLevelOrBossAndStoresItsNumber) {
    struct Case {
        const char* levelLoad;
        const char* scene;
        int current;
    };
    // Bosses are stored as negative numbers, which keeps them apart from levels: "Boss2" gives -2,
    // while "2" would be level 2.
    const Case cases[] = {{"18", "Level18", 18}, {"1", "Level1", 1}, {"Boss2", "LevelBoss2", -2}, {"Boss3", "LevelBoss3", -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelLoad);
        // Each row gets a fresh engine, with physics installed again, and an empty message list;
        // otherwise the count of one OpenLoadLevels would fail from the second row on.
        eng::Engine::instance().reset();
        eng::installPhysics();
        clearSent();
        open();
        // 99 matches no row, so the check below passes only if LoadLevels really wrote the number.
        PlayerPrefs::SetInt("CurrentLevel", 99);
        playtest::FakeScenes scenes;
        map->levelLoad = c.levelLoad;
        map->LoadLevels();
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), c.current);
        EXPECT_EQ(count("OpenLoadLevels"), 1);
        seconds(1.2);
        ASSERT_EQ(scenes.requests().size(), 1u);
        EXPECT_EQ(scenes.requests()[0], c.scene);
    }
}

TEST_F(Map, HomeAndAPlayThatCannotLoadLeaveTheMapAsItWas) {
    open();
    PlayerPrefs::SetInt("CurrentLevel", 7);
    {
        // The names given here are the scenes that cannot be loaded.
        playtest::FakeScenes scenes({"LevelBoss1", "Home"});
        map->PlayBoss1();
        EXPECT_TRUE(up("LevelLock")) << "level 15 is shut";
        map->ExitLevelLock();
        // Set by hand because the lock stops PlayBoss1 from getting this far; LoadLevels is then
        // refused for the missing scene, not for the lock.
        map->levelLoad = "Boss1";
        map->playMenu->SetActive(true);
        map->LoadLevels();
        map->BackHome();
        seconds(1.2);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 7);
        EXPECT_TRUE(up("Play Menu"));
        EXPECT_EQ(count("OpenLoadLevels"), 0);
        EXPECT_EQ(count("OpenBackHome"), 0);
    }
    // The refusing FakeScenes ended with the block above; this one accepts Home, so the same call
    // now sends its message and makes one request.
    playtest::FakeScenes scenes;
    map->BackHome();
    EXPECT_EQ(count("OpenBackHome"), 1);
    seconds(1.2);
    ASSERT_EQ(scenes.requests().size(), 1u);
    EXPECT_EQ(scenes.requests()[0], "Home");
}

TEST_F(Map, EachButtonKeepsOneClickActionAcrossRefreshes) {
    open();
    // Refreshing must not add a second click action: if these calls piled actions up, the single
    // click below would send OpenLevelLock several times.
    map->FillList();
    map->FillList();
    map->UnlockWorld();  // neither panel up: stores nothing, refreshes again
    EXPECT_EQ(PlayerPrefs::GetInt("Level2", 0), 0);
    clearSent();
    click("World1/Level 9");
    EXPECT_EQ(count("OpenLevelLock"), 1);
}

TEST_F(Map, TheNextWorldOpensOnceTheLastLevelBeforeItHasAStar) {
    struct Case {
        int firstOpen, lastStars;
        bool locked;
    };
    // Both conditions are needed: one star is as good as three, but three stars do not help while
    // Level16 is still 0.
    const Case cases[] = {{1, 0, true}, {1, 1, false}, {1, 2, false}, {1, 3, false}, {0, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Level16 " << c.firstOpen << ", StarLevel15 " << c.lastStars);
        eng::Engine::instance().reset();
        eng::installPhysics();
        // Without this, a record saved by an earlier row could satisfy the check of slot 5 below.
        PlayerPrefs::DeleteKey(GlobalValue::kRecordKey);
        PlayerPrefs::SetInt("World", 2);
        PlayerPrefs::SetInt("Level16", c.firstOpen);
        PlayerPrefs::SetInt("StarLevel15", c.lastStars);
        open();
        EXPECT_EQ(up("WorldLock"), c.locked);
        EXPECT_EQ(GlobalValue::TheRecordNumber[5], c.locked ? 0 : 1);
        EXPECT_EQ(PlayerPrefsExtend::GetIntArray(GlobalValue::kRecordKey, 0, 20)[5], c.locked ? 0 : 1);
    }
}

TEST_F(Map, AWorldLockVideoThatEndsAfterTheMapClosedCountsForNothing) {
    PlayerPrefs::SetInt("World", 3);
    open();
    ASSERT_TRUE(up("WorldLock"));
    map->OpenUnlock();
    Service::Find()->ClickUnlockWorld();
    // The video has been asked for but not yet rewarded; the frame after this lets the destruction
    // take effect before the reward arrives.
    world().Destroy(&map->gameObject());
    frames(1);
    eng::HostBridge::instance().deliverReward("RewardWorldLock");
    frames(1);
    // HasKey is stricter than reading the value, since even a stored 0 would fail here.
    EXPECT_FALSE(PlayerPrefs::HasKey("WorldLock"));
    EXPECT_EQ(PlayerPrefs::GetInt("Level2", 0), 0);
}

class BossDrops : public gametest::Fixture, public ::testing::Test {};

TEST_F(BossDrops, ABulletEveryFiveSecondsAtARandomPointGoneFourSecondsLater) {
    eng::Object* tmpl = world().CreateTemplate("Bullet Item");
    eng::Object* o = world().CreateObject("Boss Level");
    auto* drops = o->AddComponent<BossLevelManager>();
    drops->bullet.reset(tmpl);
    const eng::Vector3 at[] = {{1, 2, 0}, {5, 2, 0}, {9, 3, 0}};
    for (const auto& p : at) {
        eng::Object* point = world().CreateObject("Point");
        point->transform().setPosition(p);
        drops->listPoint.emplace_back(point);
    }
    auto copies = [&] {
        std::vector<eng::Object*> out;
        // The name suffix picks out the dropped copies and leaves out the template they are made
        // from.
        for (eng::Object* r : world().objects())
            if (r->name() == "Bullet Item(Clone)") out.push_back(r);
        return out;
    };
    seconds(4.9);
    EXPECT_TRUE(copies().empty());
    // Checks fall just after each event: the first drop is seen at 5.1 s and gone by 9.2 s, the
    // second is seen at 10.2 s and gone by 14.3 s, the third at 15.3 s and 19.4 s.
    for (int drop = 1; drop <= 3; ++drop) {
        SCOPED_TRACE(drop);
        seconds(drop == 1 ? 0.2 : 1.0);
        auto now = copies();
        ASSERT_EQ(now.size(), 1u) << "one drop at a time";
        const eng::Vector3 p = now[0]->transform().position();
        // The point is random, so a match with any of the three will do; the coordinates are
        // compared exactly because the copy must sit on the point itself.
        EXPECT_TRUE(std::any_of(std::begin(at), std::end(at), [&](const eng::Vector3& a) { return a.x == p.x && a.y == p.y; }))
            << p.x << ", " << p.y;
        seconds(4.1);
        EXPECT_TRUE(copies().empty()) << "gone after four seconds";
    }
}

}  // namespace
