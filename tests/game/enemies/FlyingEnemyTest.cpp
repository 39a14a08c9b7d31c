#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EnemyYard.h"
#include "enemies/BatMonsterController.h"
#include "enemies/BeeHomeControl.h"
#include "enemies/BeeMonsterControl.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

// The bat, the bee and the beehive on their shipped prefabs, in the flying enemies' fixture level
// (tests/scenarios/fixtures/flying_enemies.tmj: floor top at y = 2; its own enemies stand left of
// x = 40, so these tests use the open floor beyond).

namespace {

using enemytest::Yard;

constexpr float kFloor = Yard::kFloorTop;
constexpr float kOpenX = 52.0f;

class Flying : public ::testing::Test {
protected:
    Flying() : yard("flying_enemies") {}

    void SetUp() override {
        ASSERT_TRUE(yard.loaded);
        ASSERT_NE(yard.hero, nullptr);
        yard.placeHero(kOpenX - 8, kFloor);
        yard.frames(10);
    }

    BatMonsterController* bat(float x, float y, float minX, float maxX, float minY, float maxY, float vX, float vY) {
        eng::Object* o = yard.spawn("Bat", x, y);
        auto* b = o ? o->GetComponent<BatMonsterController>() : nullptr;
        if (!b) return nullptr;
        b->minX = minX;
        b->maxX = maxX;
        b->minY = minY;
        b->maxY = maxY;
        b->vX = vX;
        b->vY = vY;
        return b;
    }
    BeeMonsterControl* bee(float x, float y) {
        eng::Object* o = yard.spawn("Bee", x, y);
        return o ? o->GetComponent<BeeMonsterControl>() : nullptr;
    }
    BeeHomeControl* hive(const char* prefab, float x, float y) {
        eng::Object* o = yard.spawn(prefab, x, y);
        return o ? o->GetComponent<BeeHomeControl>() : nullptr;
    }
    int bees() { return static_cast<int>(yard.world().FindObjectsOfType<BeeMonsterControl>().size()); }
    // Holds the hero where it is put: no gravity, no speed.
    void pinHero(float x, float feetY) {
        yard.heroBody().gravityScale = 0;
        yard.placeHero(x, feetY);
    }
    eng::Object* bullet(eng::Vector3 at) { return yard.spawn("Bullet", at.x, at.y); }

    Yard yard;
};

// ---- bat ---------------------------------------------------------------------------------------

TEST_F(Flying, BatFliesItsRectangleAndFacesTheWayItFlies) {
    BatMonsterController* b = bat(kOpenX, 5, kOpenX - 3, kOpenX + 3, 4.5f, 6, 0.05f, 0.02f);
    ASSERT_NE(b, nullptr);
    yard.frames(1);
    float lo = 1e9f, hi = -1e9f, low = 1e9f, high = -1e9f;
    int reversals = 0, wrongFacing = 0, wrongRun = 0, longestWrongRun = 0;
    float lastX = b->transform().position().x, lastDx = 0;
    for (int i = 0; i < 900; ++i) {
        yard.frames(1);
        const eng::Vector3 p = b->transform().position();
        lo = std::min(lo, p.x), hi = std::max(hi, p.x), low = std::min(low, p.y), high = std::max(high, p.y);
        const float dx = p.x - lastX;
        lastX = p.x;
        if (dx * lastDx < 0) ++reversals;
        lastDx = dx;
        // Turned (a half turn about y) while it flies right; art faces left at rest.
        const bool turned = std::fabs(b->transform().rotation().y) > 0.5f;
        const bool wrong = (dx > 0 && !turned) || (dx < 0 && turned);
        wrongFacing += wrong;
        wrongRun = wrong ? wrongRun + 1 : 0;
        longestWrongRun = std::max(longestWrongRun, wrongRun);
    }
    EXPECT_GE(lo, b->minX - b->vX - 1e-4f);
    EXPECT_LE(hi, b->maxX + b->vX + 1e-4f);
    EXPECT_LT(lo, b->minX + 0.1f) << "reaches both sides";
    EXPECT_GT(hi, b->maxX - 0.1f);
    EXPECT_GE(low, b->minY - b->vY - 1e-4f);
    EXPECT_LE(high, b->maxY + b->vY + 1e-4f);
    // 900 frames at 0.05 a frame cross the 6-unit rectangle about 7 times. At a side it turns in the
    // frame it gets there, steps on once more and then flies back: two frames facing away from
    // the last step, never more.
    EXPECT_GE(reversals, 6);
    EXPECT_LE(wrongFacing, 2 * reversals);
    EXPECT_LE(longestWrongRun, 2);

    // vX = 0: it only bobs, at its x, never turning.
    BatMonsterController* bob = bat(kOpenX + 6, 5, kOpenX + 6, kOpenX + 6, 4.5f, 5.5f, 0, 0.02f);
    ASSERT_NE(bob, nullptr);
    float bobLow = 1e9f, bobHigh = -1e9f;
    for (int i = 0; i < 200; ++i) {
        yard.frames(1);
        const eng::Vector3 p = bob->transform().position();
        ASSERT_FLOAT_EQ(p.x, kOpenX + 6);
        ASSERT_EQ(bob->transform().rotation().y, 0.0f);
        bobLow = std::min(bobLow, p.y), bobHigh = std::max(bobHigh, p.y);
    }
    EXPECT_LT(bobLow, 4.55f);
    EXPECT_GT(bobHigh, 5.45f);
}

// Coming down on the bat kills it and bounces the hero; walking into it costs blood (the shield
// kills it instead); a hurt hero landing on it does nothing.
TEST_F(Flying, BatStompSideHitAndShield) {
    struct Case {
        const char* what;
        bool fromAbove, hurt, shield;
        int blood, kills;
        bool batDies;
    };
    const Case cases[] = {
        {"stomp", true, false, false, 3, 1, true},
        {"hurt hero above", true, true, false, 3, 0, false},
        {"side hit", false, false, false, 2, 0, false},
        {"side hit with the shield", false, false, true, 3, 1, true},
    };
    float x = kOpenX;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Low enough for the hero walking on the floor to run into its box.
        BatMonsterController* b = bat(x, kFloor + 0.3f, x, x, kFloor + 0.3f, kFloor + 0.3f, 0, 0);
        ASSERT_NE(b, nullptr);
        if (c.hurt) yard.hero->Bleed(-1);
        const int kills = yard.kills(), blood = yard.blood();
        yard.hero->isUnDying = c.shield;
        yard.frames(1);
        if (c.fromAbove) {
            yard.placeHero(x, kFloor + 0.3f + 1.3f);
            yard.heroBody().setVelocity({0, -3});
        } else {
            yard.placeHero(x - 1.5f, kFloor + 0.6f);
            yard.heroBody().setVelocity({6, 0});
        }
        yard.frames(20);
        EXPECT_EQ(b->isDie, c.batDies);
        EXPECT_EQ(yard.kills() - kills, c.kills);
        EXPECT_EQ(blood - yard.blood(), 3 - c.blood);
        if (c.fromAbove && c.batDies) {
            EXPECT_GT(yard.hero->transform().position().y, kFloor + 1.5f) << "bounced, not through the bat";
        }
        if (c.batDies) {
            EXPECT_FALSE(b->GetComponent<eng::BoxCollider2D>()->isTrigger) << "the dead bat drops with its box solid";
        }
        yard.hero->isUnDying = false;
        yard.placeHero(kOpenX - 8, kFloor);
        yard.seconds(1.6);  // the hurt state ends and the dead bat is gone
        if (!c.batDies) b->Die();
        x += 3;
    }
}

TEST_F(Flying, DeadBatDropsAndIsGoneAfterASecondAndAHalf) {
    BatMonsterController* b = bat(kOpenX, 6, kOpenX, kOpenX, 6, 6, 0, 0);
    ASSERT_NE(b, nullptr);
    eng::Object* shot = bullet(b->transform().position());
    yard.frames(3);
    ASSERT_TRUE(b->isDie);
    EXPECT_FALSE(shot->activeSelf()) << "the bullet goes back to its pool";
    eng::Ref<eng::Object> ref(&b->gameObject());
    yard.frames(30);
    ASSERT_TRUE(ref.get());
    EXPECT_LT(ref->transform().position().y, 5.5f) << "it falls";
    yard.seconds(1.3);
    EXPECT_EQ(ref.get(), nullptr);
}

// ---- bee ---------------------------------------------------------------------------------------

TEST_F(Flying, BeeDriftsAtFirstThenClosesIn) {
    pinHero(kOpenX, kFloor);
    BeeMonsterControl* far = bee(kOpenX - 10, kFloor + 3);
    ASSERT_NE(far, nullptr);
    const float start = std::hypot(10.0f, 3.0f);
    yard.seconds(1);
    const eng::Vector3 p = far->transform().position();
    const float after1s = std::hypot(p.x - kOpenX, p.y - kFloor);
    EXPECT_GT(after1s, 0.9f * start) << "drifts at first";
    EXPECT_LT(after1s, start);
    EXPECT_EQ(far->transform().rotation().y, 1.0f) << "turned towards the hero on its right";
    int frames = 0;
    while (yard.blood() == 3 && frames < 12 * 60) yard.frames(1), ++frames;
    EXPECT_EQ(yard.blood(), 2) << "it catches the hero";
    EXPECT_GT(frames, 4 * 60);
}

TEST_F(Flying, BeeNextToAStillHeroReachesItWithinAFewSeconds) {
    pinHero(kOpenX, kFloor);
    yard.hero->isUnDying = true;  // the bee's sting ignores the shield
    BeeMonsterControl* b = bee(kOpenX + 1.5f, kFloor + 0.5f);
    ASSERT_NE(b, nullptr);
    int frames = 0;
    while (yard.blood() == 3 && frames < 6 * 60) yard.frames(1), ++frames;
    EXPECT_EQ(yard.blood(), 2);
    EXPECT_LT(frames, 5 * 60);
    EXPECT_FALSE(b->isDie);
    EXPECT_EQ(b->transform().rotation().y, 0.0f) << "faces left, towards the hero";
}

// The bee's stomp rays are 0.005 long from 0.65 over its position (and 0.5 to each side).
TEST_F(Flying, BeeStompWindow) {
    struct Case {
        float dx, feetAbove;
        bool hurt, stomped;
    };
    const Case cases[] = {
        {0, 0.652f, false, true},  {0.5f, 0.652f, false, true}, {0, 0.66f, false, false},
        {0, 0.652f, true, false},  {0.95f, 0.652f, false, false},
    };
    float x = kOpenX - 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dx " << c.dx << " feet " << c.feetAbove << (c.hurt ? " hurt" : ""));
        BeeMonsterControl* b = bee(x, 6);
        ASSERT_NE(b, nullptr);
        yard.frames(1);
        const int kills = yard.kills();
        yard.hero->isBleed = c.hurt;
        // The bee creeps towards the hero: place the hero against where the bee is now.
        const eng::Vector3 p = b->transform().position();
        pinHero(p.x + c.dx, p.y + c.feetAbove);
        // Two frames: a frame without a physics step would probe the body where it was.
        yard.frames(2);
        EXPECT_EQ(b->isDie, c.stomped);
        EXPECT_EQ(yard.kills() - kills, c.stomped ? 1 : 0);
        yard.frames(2);
        if (c.stomped) {
            EXPECT_GT(yard.heroBody().velocity().y, 3.0f) << "bounces";
        }
        yard.hero->isBleed = false;
        yard.placeHero(kOpenX - 8, kFloor);
        if (!c.stomped) b->Die();
        yard.seconds(1.6);
        x += 3;
    }
}

// ---- hive --------------------------------------------------------------------------------------

// A hero 3.9 units to the side, at any height, gets one bee at once and one every 4 s; at 4.1 none.
TEST_F(Flying, HiveSendsBeesWhileTheHeroIsWithinFourUnitsToTheSide) {
    struct Case {
        float dx, heightAbove;
        int atOnce, after4s;
    };
    const Case cases[] = {{3.9f, 0, 1, 2}, {-3.9f, 6, 1, 2}, {4.1f, 0, 0, 0}, {-4.1f, 6, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dx " << c.dx << " up " << c.heightAbove);
        BeeHomeControl* h = hive("BeeHome", kOpenX, kFloor + 0.6f);
        ASSERT_NE(h, nullptr);
        pinHero(kOpenX + c.dx, kFloor + c.heightAbove);
        yard.hero->isUnDying = true;
        // Bees are counted, not met: keep them off the hero.
        yard.frames(2);
        EXPECT_EQ(bees(), c.atOnce);
        yard.seconds(3.9);
        EXPECT_EQ(bees(), c.atOnce) << "no second bee before 4 s";
        yard.seconds(0.2);
        EXPECT_EQ(bees(), c.after4s);
        for (BeeMonsterControl* b : yard.world().FindObjectsOfType<BeeMonsterControl>()) yard.world().Destroy(&b->gameObject());
        yard.world().Destroy(&h->gameObject());
        yard.frames(1);
    }
}

TEST_F(Flying, ShotHiveDiesButItsBeesLiveOnBossHivesLetBulletsThrough) {
    BeeHomeControl* h = hive("BeeHome", kOpenX, kFloor + 0.6f);
    ASSERT_NE(h, nullptr);
    pinHero(kOpenX - 3, kFloor);
    yard.frames(2);
    ASSERT_EQ(bees(), 1);
    yard.seconds(3);  // its bee has flown clear of the hive
    const int kills = yard.kills();
    eng::Object* shot = bullet(h->transform().position());
    yard.frames(3);
    EXPECT_TRUE(h->isDie);
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_EQ(yard.kills(), kills + 1);
    EXPECT_TRUE(h->GetComponent<eng::BoxCollider2D>()->isTrigger);
    yard.seconds(1.5);
    EXPECT_EQ(bees(), 1) << "a dead hive sends no more, and its bee lives on";

    BeeHomeControl* boss = hive("BossBeeHome", kOpenX + 5, 9);
    ASSERT_NE(boss, nullptr);
    yard.frames(1);
    boss->GetComponent<eng::Rigidbody2D>()->gravityScale = 0;  // held in the air, away from any wall
    eng::Object* passing = bullet(boss->transform().position());
    yard.frames(3);
    EXPECT_FALSE(boss->isDie);
    EXPECT_TRUE(passing->activeSelf()) << "the bullet flies on";
}

TEST_F(Flying, BossHiveHatchesTwoBeesOnLandingAndIsPutAway) {
    BeeHomeControl* h = hive("BossBeeHome", kOpenX, 5);
    ASSERT_NE(h, nullptr);
    pinHero(kOpenX - 3.5f, kFloor);  // in reach: boss hives still send none by proximity
    yard.hero->isUnDying = true;
    auto* sprite = h->GetComponent<eng::SpriteRenderer>();
    bool sawRed = false;
    int frames = 0;
    while (bees() == 0 && frames < 180) {
        yard.frames(1), ++frames;
        if (sprite->color.g == 0 && sprite->color.r == 1) sawRed = true;
    }
    ASSERT_EQ(bees(), 1) << "hatched on landing";
    EXPECT_TRUE(sawRed) << "blinks red before it hatches";
    EXPECT_EQ(sprite->color.g, 1.0f) << "white again";
    EXPECT_NEAR(h->transform().position().y, kFloor + 0.6f, 0.1f) << "rests on the floor";
    yard.seconds(0.9);
    EXPECT_EQ(bees(), 1);
    EXPECT_TRUE(h->gameObject().activeSelf());
    yard.seconds(0.2);
    EXPECT_EQ(bees(), 2);
    EXPECT_FALSE(h->gameObject().activeSelf()) << "put away for boss 2 to drop again";
    EXPECT_FALSE(h->isDie);
}

TEST_F(Flying, HiveAndBeeHurtEvenAShieldedHero) {
    yard.hero->isUnDying = true;
    BeeHomeControl* h = hive("BeeHome", kOpenX, kFloor + 0.6f);
    ASSERT_NE(h, nullptr);
    h->isGen = false;  // no bees: the hive's own touch
    yard.hero->isUnDying = true;
    yard.placeHero(kOpenX - 2, kFloor);
    yard.heroBody().setVelocity({6, 0});
    yard.frames(30);
    EXPECT_EQ(yard.blood(), 2);
    EXPECT_FALSE(h->isDie);
}

}  // namespace

// The home scene: no hero; the hive releases exactly one bee, which stays where it was made.
TEST(FlyingHome, HiveOnTheHomeSceneReleasesOneBeeThatStaysStill) {
    enemytest::Yard yard("flying_enemies");
    yard.world().unloadScene();
    eng::Engine::instance().scenes().setResolver(eng::makeSceneResolver());
    ASSERT_TRUE(eng::Engine::instance().scenes().loadNow(
        std::string(PIMBO_ASSET_DIR) + "/../tests/scenarios/fixtures/home_hive.json", yard.world()));
    ASSERT_EQ(eng::Engine::instance().scenes().activeSceneName(), "Home");
    yard.frames(2);
    auto bees = [&] { return yard.world().FindObjectsOfType<BeeMonsterControl>(); };
    ASSERT_EQ(bees().size(), 1u);
    const eng::Vector3 at = bees()[0]->transform().position();
    yard.seconds(9);
    ASSERT_EQ(bees().size(), 1u);
    EXPECT_EQ(bees()[0]->transform().position(), at);
    EXPECT_EQ(yard.world().FindObjectOfType<BeeHomeControl>()->beeCount, 1);
    eng::Engine::instance().scenes().setResolver({});
}
