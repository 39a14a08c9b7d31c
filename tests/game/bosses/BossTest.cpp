/*
 * Plays the three boss levels frame by frame without a screen and checks what a player would meet:
 * how many hits a boss takes, what it pays, how its touch hurts and when it attacks. Cases shared
 * by the bosses run once per row of a table, through a fixture that loads the arena, finds the
 * boss and fires bullets at it. Cases for a single boss load their own yard and count frames at 60
 * to the second to measure its phases. Results are read from component fields, object positions
 * and the preference store. The hero is parked away from the boss first where a stray touch would
 * disturb the timing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../enemies/EnemyYard.h"
#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss2Control.h"
#include "bosses/Boss3.h"
#include "enemies/BeeMonsterControl.h"
#include "enemies/MushroomController.h"
#include "enemies/RollEnemyControl.h"
#include "map/BossLevelManager.h"
#include "objects/CoinItemController.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/audio/AudioSource.h"
#include "play/AudioController.h"
#include "play/CameraFollow.h"

// The boss fights in their shipped arenas, as the map loads them.

namespace {

using enemytest::Yard;

// One row of the shared cases. The boss name does double duty: it finds the object in the arena
// and selects the component class in blood() and dead().
struct Fight {
    const char* arena;
    const char* boss;
    // Preference that turns 1 once this boss has been beaten.
    const char* key;
    // Stored coin total after the win, compared as an absolute number, so the store has to start
    // without coins.
    int coins;
    // Number of distinct coin objects seen in flight, not their worth: boss 1 pays 101 coins while
    // 11 objects fly.
    int flyingCoins;
};

// GoogleTest finds this overload by argument lookup and prints the boss name in failure messages
// instead of the raw bytes of the row.
void PrintTo(const Fight& f, std::ostream* os) { *os << f.boss; }

const Fight kFights[] = {
    {"LevelBoss1", "Boss1", "Boss1", 101, 11},
    {"LevelBoss2", "Boss2", "Boss2", 301, 31},
    {"LevelBoss3", "Boss3", "Boss3", 303, 11},
};

class BossFight : public ::testing::TestWithParam<Fight> {
protected:
    void SetUp() override {
        yard = std::make_unique<Yard>(GetParam().arena);
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use yard
        // and boss without checking them again.
        ASSERT_TRUE(yard->loaded);
        boss = yard->world().Find(GetParam().boss);
        ASSERT_NE(boss, nullptr);
        // The hero waits in the far corner, out of the fight.
        yard->placeHero(-11.5f, 2.0f);
        yard->frames(2);
    }

    // Asks the concrete class chosen by name. A name that is neither Boss1 nor Boss2 is treated as
    // Boss3, so a row for another boss needs its own branch here and in dead().
    int blood() const {
        const std::string b = GetParam().boss;
        if (b == "Boss1") return boss->GetComponent<Boss1>()->blood;
        if (b == "Boss2") return boss->GetComponent<Boss2>()->blood;
        return boss->GetComponent<Boss3>()->blood;
    }
    bool dead() const {
        const std::string b = GetParam().boss;
        if (b == "Boss1") return boss->GetComponent<Boss1>()->isDie;
        if (b == "Boss2") return boss->GetComponent<Boss2>()->isDie;
        return boss->GetComponent<Boss3>()->isDie;
    }

    // A hero bullet that reaches the boss now; returns it (switched off when the boss took it).
    eng::Object* shoot() {
        // The bullet is spawned on the boss rather than fired from afar, so a hit depends on
        // neither aim nor flight time. The three frames give the contact time to be handled before
        // the caller looks at the result.
        const eng::Vector3 at = boss->transform().position();
        // Bosses 2 and 3 have their position at their feet, so the bullet is raised 0.9 to meet
        // the body; boss 1 hovers around its position and needs no lift.
        const float lift = GetParam().boss == std::string("Boss1") ? 0.0f : 0.9f;
        eng::Object* bullet = yard->spawn("Bullet", at.x, at.y + lift);
        yard->frames(3);
        return bullet;
    }

    // Reads the store rather than anything in the scene, so it still works after the engine has
    // been reset.
    int coin() const { return eng::PlayerPrefs::GetInt("Coin", 0); }
    bool winMenu() {
        eng::Object* menu = yard->world().FindIncludingInactive("Control Canvas")->Find("WinGame Menu");
        // A menu that is not found counts as not shown, so a loop waiting for it needs a frame
        // limit of its own.
        return menu && menu->activeSelf();
    }

    // Declared before the yard, so it is built first and destroyed last and outlives the yard it
    // listens to.
    enemytest::Warnings warnings;
    std::unique_ptr<Yard> yard;
    // Not owned: the world owns the object, so this pointer, and with it blood(), dead() and
    // shoot(), must not be used after an engine reset.
    eng::Object* boss = nullptr;
};

TEST_P(BossFight, NineHitsLeaveItFightingTheTenthBeatsIt) {
    for (int i = 0; i < 9; ++i) {
        eng::Object* bullet = shoot();
        EXPECT_FALSE(bullet->activeSelf()) << "hit " << i + 1 << ": the bullet stops at the boss";
    }
    // A boss starts with 10 blood and a bullet takes one: 10 - 9 = 1.
    EXPECT_EQ(blood(), 1);
    EXPECT_FALSE(dead());
    // A second of waiting shows that the ninth hit has not set off a win that merely arrives late.
    yard->seconds(1.0);
    EXPECT_FALSE(winMenu());
    shoot();
    EXPECT_TRUE(dead());
    EXPECT_EQ(eng::PlayerPrefs::GetInt("EnemyKilled", 0), 1) << "one kill counted";
}

TEST_P(BossFight, RewardRunPaysItsCoinsOnceAndWinsTheLevel) {
    for (int i = 0; i < 10; ++i) shoot();
    ASSERT_TRUE(dead());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(GetParam().key, 0), 1) << "the boss counts as beaten from the run's first step";
    // Right after the tenth hit the prize is still being paid out, so the total must be short of
    // the full sum.
    EXPECT_LT(coin(), GetParam().coins);
    // A bullet that reaches the beaten boss stops and sparks, and starts no second run.
    eng::Object* late = shoot();
    EXPECT_FALSE(late->activeSelf());
    // A coin stays collected over many frames, so coins are gathered by creation index and each
    // counts once.
    std::set<uint64_t> flying;
    // Stops at the win menu, or after 400 rounds (about 6.7 s) if it does not appear; the
    // assertion after the loop tells the two apart.
    for (int i = 0; i < 400 && !winMenu(); ++i) {
        yard->frames(1);
        for (CoinItemController* c : yard->world().FindObjectsOfType<CoinItemController>())
            if (c->isCollected) flying.insert(c->creationIndex());
        // A further bullet in the middle of the run, which must not restart it or add to the
        // prize.
        if (i == 50) shoot();
    }
    ASSERT_TRUE(winMenu());
    EXPECT_EQ(coin(), GetParam().coins);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("CoinAchievement", 0), GetParam().coins);
    EXPECT_EQ(static_cast<int>(flying.size()), GetParam().flyingCoins);
    // Six more seconds would reveal a second payment still on its way.
    yard->seconds(6.0);
    EXPECT_EQ(coin(), GetParam().coins) << "paid once";
}

TEST_P(BossFight, QuittingDuringTheRunStillPaysTheWholePrize) {
    for (int i = 0; i < 10; ++i) shoot();
    ASSERT_TRUE(dead());
    // Twenty frames are a third of a second, which leaves the run unfinished. The next check
    // insists on that, because with the prize already paid the reset would prove nothing.
    yard->frames(20);
    ASSERT_LT(coin(), GetParam().coins);
    // The scene ends as it does when the game quits: every object is destroyed, the store stays.
    eng::Engine::instance().reset();
    // The rest of the prize has to be paid while the objects are being destroyed, since no frame
    // runs after the reset.
    EXPECT_EQ(coin(), GetParam().coins);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(GetParam().key, 0), 1);
}

TEST_P(BossFight, ItsTouchHurtsAShieldedHero) {
    yard->hero->isUnDying = true;
    const int before = yard->blood();
    const eng::Vector3 at = boss->transform().position();
    // The boss moves, so the hero is put back on it before each frame, for up to 120 frames (2 s).
    // Stopping at the first loss keeps the expected difference at exactly one blood.
    for (int i = 0; i < 120 && yard->blood() == before; ++i) {
        const eng::Vector3 now = boss->transform().position();
        // Boss 1 is met slightly below its position, the other two just above their feet.
        yard->placeHero(now.x, GetParam().boss == std::string("Boss1") ? now.y - 0.4f : now.y + 0.1f);
        yard->frames(1);
    }
    EXPECT_EQ(yard->blood(), before - 1) << "at " << at.x << ", " << at.y;
    EXPECT_FALSE(dead()) << "the shield does not beat a boss";
}

TEST_P(BossFight, PlaysTheBossTune) {
    AudioController* audio = AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->music.get(), nullptr);
    EXPECT_EQ(audio->music->clip, audio->clipName(AudioController::kExtraMusic));
    // Without this check two empty clip names would match above and the test would pass with no
    // tune at all.
    EXPECT_FALSE(audio->clipName(AudioController::kExtraMusic).empty());
}

// The generator ends each test name with the boss, as in PlaysTheBossTune/Boss2. GoogleTest
// requires these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ShippedArenas, BossFight, ::testing::ValuesIn(kFights),
                         [](const ::testing::TestParamInfo<Fight>& i) { return std::string(i.param.boss); });

// ---- boss 1 ----

TEST(Boss1Fight, IntroThenFiveSecondLegsCallingInAnEnemyOnlyOnTheRightHalf) {
    enemytest::Warnings warnings;
    Yard yard("LevelBoss1");
    ASSERT_TRUE(yard.loaded);
    yard.placeHero(-11.5f, 2.0f);
    auto* boss = yard.world().FindObjectOfType<Boss1>();
    ASSERT_NE(boss, nullptr);
    int frames = 0;
    // The limit of 600 frames (10 s) turns an intro that never ends into a failed check instead of
    // a hang.
    while (boss->isIntro && frames < 600) {
        yard.frames(1);
        ++frames;
    }
    // Four intro legs of 1.5 s.
    EXPECT_NEAR(frames / 60.0, 6.0, 0.1);
    EXPECT_FLOAT_EQ(boss->duration, 5.0f);
    const eng::Vector3 right = boss->listPoint2[1]->transform().position();
    int leg = 0;
    // Waits for the boss to reach the end point itself; a leg of 5 s takes about 300 frames.
    while ((boss->transform().position() - right).magnitude() > 1e-4f && leg < 600) {
        yard.frames(1);
        ++leg;
    }
    EXPECT_NEAR(leg / 60.0, 5.0, 0.1);
    // At the right end: one marker shows, and the boss is at x >= 0, so its enemy drops at once.
    const int shown = boss->listEnemys[0]->activeSelf() + boss->listEnemys[1]->activeSelf();
    EXPECT_EQ(shown, 1);
    yard.frames(3);
    EXPECT_EQ(boss->listEnemys[0]->activeSelf() + boss->listEnemys[1]->activeSelf(), 0);
    // The enemy may be a mushroom or a roller, so both kinds are added up.
    const size_t walkers = yard.world().FindObjectsOfType<MushroomController>().size() +
                           yard.world().FindObjectsOfType<RollEnemyControl>().size();
    EXPECT_EQ(walkers, 1u);
    // Back at the left end (x < 0) the marker stays up until the boss crosses to x >= 0.
    yard.seconds(5.0);
    EXPECT_LT(boss->transform().position().x, 0);
    EXPECT_EQ(boss->listEnemys[0]->activeSelf() + boss->listEnemys[1]->activeSelf(), 1);
    while (boss->transform().position().x < -0.1f) yard.frames(1);
    EXPECT_EQ(boss->listEnemys[0]->activeSelf() + boss->listEnemys[1]->activeSelf(), 1);
    // The boss is within 0.1 of the middle here, so a few frames take it across x = 0 and release
    // the enemy.
    yard.frames(4);
    EXPECT_EQ(boss->listEnemys[0]->activeSelf() + boss->listEnemys[1]->activeSelf(), 0);
}

TEST(Boss1Fight, BlinksAndWincesOnAHit) {
    enemytest::Warnings warnings;
    Yard yard("LevelBoss1");
    auto* boss = yard.world().FindObjectOfType<Boss1>();
    ASSERT_NE(boss, nullptr);
    auto* anim = boss->GetComponent<eng::Animator>();
    const eng::Vector3 at = boss->transform().position();
    yard.spawn("Bullet", at.x, at.y);
    yard.frames(2);
    EXPECT_TRUE(anim->GetBool("isBleed"));
    EXPECT_EQ(boss->blood, 9);
    yard.seconds(0.5);
    EXPECT_FALSE(anim->GetBool("isBleed"));
    // White is the untinted colour, so the blink must not leave the sprite coloured.
    EXPECT_EQ(BossSprite(boss->gameObject())->color, eng::Color::white());
}

// ---- boss 2 ----

TEST(Boss2Fight, AttacksAt4SecondsThenEvery10DroppingBothHives) {
    enemytest::Warnings warnings;
    Yard yard("LevelBoss2");
    ASSERT_TRUE(yard.loaded);
    yard.placeHero(-11.5f, 2.0f);
    auto* control = yard.world().FindObjectOfType<Boss2Control>(true);
    ASSERT_NE(control, nullptr);
    eng::Object* hive1 = control->beeHome1.get();
    eng::Object* hive2 = control->beeHome2.get();
    ASSERT_TRUE(hive1 && hive2);
    auto* anim = control->boss->GetComponent<eng::Animator>();
    auto* camera = yard.world().FindObjectOfType<CameraFollow>();
    int frames = 0;
    while (!hive1->activeSelf() && frames < 600) {
        yard.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 4.0, 0.05);
    for (eng::Object* h : {hive1, hive2}) {
        ASSERT_TRUE(h->activeSelf());
        // The hives have only just appeared, so they must still be close to their drop height.
        EXPECT_NEAR(h->transform().position().y, 14.5f, 0.2f);
        EXPECT_GE(h->transform().position().x, -7.0f);
        EXPECT_LE(h->transform().position().x, 5.23f);
    }
    EXPECT_TRUE(anim->GetBool("isAttack"));
    EXPECT_GT(camera->shakeIntensity, 1.9f);
    yard.seconds(1.25);
    EXPECT_FALSE(anim->GetBool("isAttack"));
    // They land, hatch and are put away; the next attack drops them again 10 s after the first.
    yard.seconds(3.0);
    EXPECT_FALSE(hive1->activeSelf());
    EXPECT_GE(yard.world().FindObjectsOfType<BeeMonsterControl>().size(), 2u);
    frames = 0;
    while (!hive1->activeSelf() && frames < 900) {
        yard.frames(1);
        ++frames;
    }
    // The clock starts at the first attack: 1.25 s + 3.0 s = 4.25 s have passed before this count,
    // so about 5.75 s, or 345 frames, should remain.
    EXPECT_NEAR(4.25 + frames / 60.0, 10.0, 0.1);
}

TEST(Boss2Fight, BeatenItStopsAttackingAndLeavesTheHeroOnTheHurtLayer) {
    enemytest::Warnings warnings;
    Yard yard("LevelBoss2");
    yard.placeHero(-11.5f, 2.0f);
    auto* boss = yard.world().FindObjectOfType<Boss2>();
    ASSERT_NE(boss, nullptr);
    // Beats the boss directly, without ten bullets, before its first attack is due.
    boss->Die();
    yard.frames(2);
    EXPECT_EQ(yard.heroObj->layer(), PlayerController::kLayerHurtHero);
    // Six seconds run well past the 4 s mark at which a living boss drops its hives, so hidden
    // hives mean the attack was called off. The hero's layer is read again to show that the change
    // is lasting.
    yard.seconds(6.0);
    auto* control = yard.world().FindObjectOfType<Boss2Control>(true);
    EXPECT_FALSE(control->beeHome1->activeSelf()) << "no attack after the boss is beaten";
    EXPECT_EQ(yard.heroObj->layer(), PlayerController::kLayerHurtHero);
}

// ---- boss 3 ----

TEST(Boss3Fight, SurgesAfter5SecondsLeavingAnEnemyAndShrugsOffBulletsThen) {
    enemytest::Warnings warnings;
    Yard yard("LevelBoss3");
    ASSERT_TRUE(yard.loaded);
    yard.placeHero(-11.5f, 2.0f);
    auto* boss = yard.world().FindObjectOfType<Boss3>();
    ASSERT_NE(boss, nullptr);
    // Counted beforehand, so the check below measures the one added mushroom whatever the arena
    // already holds.
    const size_t walkersBefore = yard.world().FindObjectsOfType<MushroomController>().size();
    int frames = 0;
    while (boss->isNormal && frames < 600) {
        yard.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 5.0, 0.05);
    EXPECT_EQ(yard.world().FindObjectsOfType<MushroomController>().size(), walkersBefore + 1);
    yard.seconds(1.0);
    ASSERT_TRUE(boss->isSpecial);
    EXPECT_GT(boss->transform().position().y, 4.0f) << "it surges up";
    for (int i = 0; i < 3; ++i) {
        const eng::Vector3 at = boss->transform().position();
        eng::Object* bullet = yard.spawn("Bullet", at.x, at.y + 0.9f);
        yard.frames(3);
        EXPECT_FALSE(bullet->activeSelf()) << "absorbed";
    }
    EXPECT_EQ(boss->blood, 10);
    // The special phase lasts 7 to 14 s, then it walks again for 7 to 10 s.
    frames = 0;
    while (!boss->isNormal && frames < 900) {
        yard.frames(1);
        ++frames;
    }
    // The 1.0 is the second run before the shots; the nine frames spent on shots, 0.15 s, are not
    // in the sum.
    EXPECT_GE(1.0 + frames / 60.0, 7.2);
    EXPECT_LE(1.0 + frames / 60.0, 14.4);
    EXPECT_GE(boss->timeChageState, 6.9f);
    EXPECT_LE(boss->timeChageState, 10.0f);
}

TEST(Boss3Fight, TurnsAtEveryWall) {
    enemytest::Warnings warnings;
    Yard yard("LevelBoss3");
    yard.placeHero(-11.5f, 2.0f);
    auto* boss = yard.world().FindObjectOfType<Boss3>();
    ASSERT_NE(boss, nullptr);
    boss->timeChageState = 100;  // walking only
    yard.frames(5);
    const float startX = boss->transform().position().x;
    float minX = startX, maxX = startX;
    // Sixteen seconds of walking. The extremes are recorded rather than the final place, so it
    // does not matter which wall is reached first, and passing both -10 and 10 takes at least one
    // turn.
    for (int i = 0; i < 60 * 16; ++i) {
        yard.frames(1);
        minX = std::min(minX, boss->transform().position().x);
        maxX = std::max(maxX, boss->transform().position().x);
        yard.placeHero(-11.5f, 8.0f);  // out of its way, under the roof
    }
    EXPECT_LT(minX, -10.0f) << "it walked to the left wall";
    EXPECT_GT(maxX, 10.0f) << "turned there and walked to the right wall";
}

// ---- bullet drops ----

TEST(BossLevelDrops, APickupEvery5SecondsAtADropPointGone4SecondsLater) {
    enemytest::Warnings warnings;
    Yard yard("LevelBoss1");
    yard.placeHero(-11.5f, 8.0f);
    auto* drops = yard.world().FindObjectOfType<BossLevelManager>();
    ASSERT_NE(drops, nullptr);
    // Drop positions are looked up by exact float equality, so a pickup has to sit precisely on
    // one of the points.
    std::set<std::pair<float, float>> points;
    for (const auto& p : drops->listPoint) points.insert({p->transform().position().x, p->transform().position().y});
    double now = 1.0 / 60.0;  // the yard's first frame
    // Runs up to an absolute time, given in rising order: from 1/60 s to 4.95 s it plays about
    // 4.93 s.
    auto runTo = [&](double t) {
        yard.seconds(t - now);
        now = t;
    };
    // For the first drop the world is looked at at 4.95, 5.08 and 9.1 s. The pickup must be gone
    // by then, or the search by name at 9.95 s would find the old one.
    for (double at : {5.0, 10.0, 15.0}) {
        runTo(at - 0.05);
        EXPECT_EQ(yard.world().Find("BulletDrop(Clone)"), nullptr) << "none before " << at << " s";
        runTo(at + 0.08);
        eng::Object* drop = yard.world().Find("BulletDrop(Clone)");
        ASSERT_NE(drop, nullptr) << "one at " << at << " s";
        EXPECT_TRUE(drop->activeSelf());
        EXPECT_EQ(points.count({drop->transform().position().x, drop->transform().position().y}), 1u);
        runTo(at + 4.1);
        EXPECT_EQ(yard.world().Find("BulletDrop(Clone)"), nullptr) << "gone 4 s later";
    }
}

}  // namespace
