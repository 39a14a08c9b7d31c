/*
 * Small levels are built in code and stepped frame by frame to check how ground enemies and the
 * pulsing ball hurt the hero, die, turn and change state. The Enemies fixture lays a floor and
 * adds the hero and both controllers, and each test then adds its own enemy, moves the hero or a
 * bullet onto it and reads the results. Kills come from the stored preferences and blood from the
 * level controller, so both are state shared by everything in a test. Objects have to be placed
 * from an enemy's current position, because it keeps walking between steps. The last two tests run
 * on the shipped prefabs through Yard instead.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "enemies/EnemyYard.h"
#include "enemies/BallMonsterController.h"
#include "enemies/BuleMushroomMonster.h"
#include "enemies/EnemyRules.h"
#include "enemies/MushroomController.h"
#include "enemies/RollEnemyControl.h"
#include "platform/app/App.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/AudioController.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

using eng::Object;
using eng::Vector3;

namespace {

// The ground and hero layers also go into the masks that tests hand to enemies, so an object's
// layer and the mask must use the same constant.
constexpr int kGround = 8, kHero = 9, kHurt = 10, kEnemy = 11;

// A flat floor, the hero, the level controller and the audio controller: the least a level
// gives its enemies.
class Enemies : public ::testing::Test {
protected:
    void SetUp() override {
        // The collision table is static and outlives a test. The reset has to come before the
        // ignored pair is set, or it would wipe that pair out.
        eng::Physics2D::ResetLayerCollisions();
        eng::Physics2D::IgnoreLayerCollision(kHurt, kEnemy);
        auto& w = fx.world();
        Object* floor = w.CreateObject("Floor");
        floor->setTag("wall");
        floor->setLayer(kGround);
        floor->transform().setPosition({0, -0.5f, 0});
        // Centred at y = -0.5 and 1 high, the floor has its top at y = 0 and runs from x = -100 to
        // 100. A walker of radius 0.45 therefore stands with its centre at y = 0.45.
        floor->AddComponent<eng::BoxCollider2D>()->size = {200, 1};

        w.CreateObject("GameController")->AddComponent<GameController>();
        w.CreateObject("AudioController")->AddComponent<AudioController>();

        hero = w.CreateObject("Player");
        hero->setTag("Player");
        hero->setLayer(kHero);
        auto* rb = hero->AddComponent<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        rb->gravityScale = PlayerController::kGravityScale;
        hero->AddComponent<eng::CircleCollider2D>()->radius = PlayerController::kColliderRadius;
        player = hero->AddComponent<PlayerController>();
        placeHero({-20, 0.4f});
    }
    // This moves the transform only and leaves the velocity as it was, so a test that needs a
    // certain speed sets it separately.
    void placeHero(eng::Vector2 p) { hero->transform().setPosition({p.x, p.y, 0}); }
    eng::Rigidbody2D& heroBody() { return *hero->GetComponent<eng::Rigidbody2D>(); }

    template <typename T>
    T* walker(const char* name, float x, float y, float minX, float maxX) {
        Object* o = fx.world().CreateObject(name);
        o->setLayer(kEnemy);
        o->transform().setPosition({x, y, 0});
        o->AddComponent<eng::Rigidbody2D>()->freezeRotation = true;
        o->AddComponent<eng::CircleCollider2D>()->radius = 0.45f;
        T* t = o->AddComponent<T>();
        // The check is made at compile time: a type without a minX member is built by the same
        // helper, and the bounds passed for it are ignored.
        if constexpr (requires { t->minX; }) {
            t->minX = minX;
            t->maxX = maxX;
        }
        return t;
    }

    // The tests compare this with absolute numbers, so they rely on the stored count being 0 when
    // a test starts.
    int kills() { return eng::PlayerPrefs::GetInt("EnemyKilled"); }
    // Without a controller this gives -1, which makes the comparison fail instead of reading
    // through a null pointer.
    int blood() { return GameController::instance ? GameController::instance->blood : -1; }

    gametest::Fixture fx;
    Object* hero = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace

TEST(EnemyRules, KnockBackDirectionFollowsTheQuaternionRuleOverTurns) {
    gametest::Fixture fx;
    Object* o = fx.world().CreateObject("E");
    // Turn by turn the pushed direction is -1 except right after the 3rd, 7th, ... half turn.
    const int expected[] = {-1, -1, -1, 1, -1, -1, -1, 1, -1};
    // Each half turn multiplies the rotation by (y = 1, w = 0), so from y = 0, w = 1 the pair goes
    // to (1, 0), (0, -1), (-1, 0) and back to (0, 1). Only the third of every four turns gives y =
    // -1, which is where the expected direction is +1. The check precedes the turn, so turn 0 is
    // the unrotated object.
    for (int turn = 0; turn < 9; ++turn) {
        EXPECT_EQ(KnockBackDirection(o->transform()), expected[turn]) << "after " << turn << " turns";
        o->transform().setRotation(o->transform().rotation() * eng::Quaternion::Euler(0, 180, 0));
    }
    o->transform().setRotation(eng::Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(KnockBackDirection(o->transform()), -1) << "an orientation set outright has y = +1";
}

TEST_F(Enemies, StompKillsOnceBouncesTheHeroAndCostsNoBlood) {
    auto* m = walker<MushroomController>("Mushroom", 0, 0.45f, -5, 5);
    m->playerLayer = eng::LayerMask::of({kHero});
    m->whatisGround = eng::LayerMask::of({kGround});
    fx.frames(2);
    // The hero comes down right above the mushroom's head.
    placeHero({m->transform().position().x, 2.0f});
    // At 4 units per second or more, 20 frames cover at least 1.33 units, enough for the 1.1 from
    // y = 2 down to the mushroom's top at 0.9.
    heroBody().setVelocity({0, -4});
    fx.frames(20);
    EXPECT_TRUE(m->isDie);
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(blood(), 3);
    // The wait goes past the removal so that the second count check also covers it: being removed
    // must not add a kill.
    fx.seconds(2);
    EXPECT_EQ(fx.world().Find("Mushroom"), nullptr) << "removed 1.5 s after death";
    EXPECT_EQ(kills(), 1);
}

TEST_F(Enemies, HurtHeroLandingOnAMushroomDoesNotKillIt) {
    auto* m = walker<MushroomController>("Mushroom", 0, 0.45f, -5, 5);
    m->playerLayer = eng::LayerMask::of({kHero});
    m->whatisGround = eng::LayerMask::of({kGround});
    fx.frames(2);
    // The flag is set directly, without a hit. The hero then goes to y = 1.3, which is 0.4 above
    // the mushroom's top at 0.9, the same height at which it is placed above the floor elsewhere.
    player->isBleed = true;
    placeHero({m->transform().position().x, 1.3f});
    fx.frames(2);
    EXPECT_FALSE(m->isDie);
}

TEST_F(Enemies, SideHitCostsBloodOnlyTheMushroomTurnsIntoATriggerShieldKillsInstead) {
    auto* m = walker<MushroomController>("Mushroom", 0, 0.45f, -5, 5);
    m->whatisGround = eng::LayerMask::of({kGround});
    fx.frames(2);
    // Runs the hero into the enemy, then parks it far away so nothing touches it again.
    auto walkInto = [&](eng::Component* enemy) {
        placeHero({enemy->transform().position().x - 1.2f, 0.4f});
        // At 6 units per second, 15 frames carry the hero up to 1.5 units, more than the 1.2 it
        // starts away from the enemy.
        heroBody().setVelocity({6, 0});
        fx.frames(15);
        placeHero({-60, 0.4f});
        heroBody().setVelocity({0, 0});
    };
    walkInto(m);
    EXPECT_EQ(blood(), 2);
    EXPECT_TRUE(m->GetComponent<eng::CircleCollider2D>()->isTrigger) << "the hero passes through it from now on";
    EXPECT_FALSE(m->isDie);

    // The three walkers keep to -5..5, 15..25 and 35..45. These stretches do not overlap, so each
    // run meets one walker only.
    auto* b = walker<BuleMushroomMonster>("Bule", 20, 0.45f, 15, 25);
    fx.frames(80);  // the hero's hurt state ends
    walkInto(b);
    EXPECT_EQ(blood(), 1);
    EXPECT_FALSE(b->GetComponent<eng::CircleCollider2D>()->isTrigger) << "the bule mushroom stays solid";

    auto* c = walker<BuleMushroomMonster>("Bule2", 40, 0.45f, 35, 45);
    fx.frames(80);
    player->isUnDying = true;
    walkInto(c);
    EXPECT_TRUE(c->isDie);
    EXPECT_EQ(blood(), 1) << "the shield kills the walker instead of costing blood";
}

TEST_F(Enemies, MushroomStaysWithinBoundsAndTurnsAtLedges) {
    // A short ledge: the mushroom turns at its end long before maxX.
    Object* ledge = fx.world().CreateObject("Ledge");
    ledge->setLayer(kGround);
    ledge->setTag("wall");
    ledge->transform().setPosition({50, 5, 0});
    // The ledge spans x = 48 to 52 with its top at y = 5.5, so the mushroom starts standing on it
    // at 5.5 + 0.45 = 5.95. Its bounds of 40 and 60 lie well beyond both ends, which leaves the
    // ledge as the reason for turning.
    ledge->AddComponent<eng::BoxCollider2D>()->size = {4, 1};
    auto* m = walker<MushroomController>("Mushroom", 50, 5.95f, 40, 60);
    m->whatisGround = eng::LayerMask::of({kGround});
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 600; ++i) {
        fx.frames(1);
        const float x = m->transform().position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GT(m->transform().position().y, 5.0f) << "never walked off the ledge";
    EXPECT_GT(lo, 47.0f);
    EXPECT_LT(hi, 53.0f);
    EXPECT_LT(hi - lo, 4.5f);

    // Bounds narrowed below the current x (as a struck block does): the next frame clamps it to
    // the bound and turns it, and it steps along its new facing (+x, having walked -x so far).
    auto* b = walker<BuleMushroomMonster>("Bule", 0, 0.45f, -3, 3);
    fx.frames(10);
    b->maxX = b->transform().position().x - 1;
    const int dirBefore = b->direction;
    fx.frames(1);
    // The clamp comes before the step, so the result is the bound plus one frame at 2 units per
    // second. If the walker had reached x = -0.33, maxX would be -1.33 and the expected x about
    // -1.30.
    EXPECT_NEAR(b->transform().position().x, b->maxX + 2.0f / 60.0f, 1e-4f);
    EXPECT_EQ(b->direction, -dirBefore);
}

TEST_F(Enemies, ASecondBulletOnADyingEnemyStopsButCountsNoSecondKill) {
    auto* m = walker<BuleMushroomMonster>("Bule", 0, 0.45f, -5, 5);
    fx.frames(2);
    // The bullet is created on top of the enemy as a trigger without gravity, so it overlaps at
    // once and needs no flight. Its position is read at each call, which lets the second bullet
    // find the dying enemy wherever it is by then.
    auto shoot = [&] {
        Object* bullet = fx.world().CreateObject("Bullet");
        bullet->setTag("Bullet");
        bullet->setLayer(13);
        bullet->transform().setPosition(m->transform().position());
        bullet->AddComponent<eng::Rigidbody2D>()->gravityScale = 0;
        bullet->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        return bullet;
    };
    Object* first = shoot();
    fx.frames(3);
    EXPECT_TRUE(m->isDie);
    EXPECT_FALSE(first->activeSelf()) << "the bullet goes back to its pool";
    EXPECT_EQ(kills(), 1);
    Object* second = shoot();
    fx.frames(3);
    EXPECT_FALSE(second->activeSelf()) << "a dying enemy still stops the bullet";
    EXPECT_EQ(kills(), 1) << "but dies only once";
}

TEST_F(Enemies, RollerCurlsRollsFastThenWalksAgain) {
    auto* r = walker<RollEnemyControl>("Roller", 10, 0.6f, 0, 0);
    r->playerLayer = eng::LayerMask::of({kHero});
    // A kinematic hero is not moved by gravity or pushed by contacts, so it stays exactly where
    // the test puts it.
    heroBody().setKinematic(true);
    fx.frames(20);  // lands (the floor is a "wall": landing turns it once) and walks
    ASSERT_TRUE(r->isNormal);
    // Its sight and its walk point the same way: (-1, 0) x direction.
    const float ahead = -static_cast<float>(r->direction);
    // Multiplying by ahead makes progress positive whichever way the roller faces. With direction
    // 1, ahead is -1, and moving from x = 10 to x = 9 changes the value from -10 to -9, a gain of
    // 1.
    auto along = [&] { return r->transform().position().x * ahead; };
    placeHero({r->transform().position().x + ahead * 3.5f, 0.4f});
    fx.frames(1);
    EXPECT_FALSE(r->isNormal);
    EXPECT_TRUE(r->isStartSpecial);
    placeHero({-40, 0.4f});  // out of sight from now on
    const float x0 = along();
    fx.seconds(0.25);
    EXPECT_NEAR(along(), x0, 1e-4f) << "still while curling";
    fx.seconds(0.1);
    EXPECT_TRUE(r->isSpecial);
    // The distance is measured from here, once rolling has begun, so that the curling pause does
    // not shorten the second being timed.
    const float x1 = along();
    fx.seconds(1.0);
    EXPECT_NEAR(along() - x1, 7.0f, 0.2f) << "rolls at 7 units per second";
    fx.seconds(2.2);
    EXPECT_TRUE(r->isNormal);
    EXPECT_FALSE(r->isSpecial);
    const float x2 = along();
    fx.seconds(1.0);
    EXPECT_NEAR(along() - x2, 3.0f, 0.1f) << "walks at 3 units per second again";
}

TEST_F(Enemies, RollingRollerTurnsAtAWall) {
    Object* wall = fx.world().CreateObject("Wall");
    wall->setTag("wall");
    wall->setLayer(kGround);
    wall->AddComponent<eng::BoxCollider2D>()->size = {1, 4};
    auto* r = walker<RollEnemyControl>("Roller", 10, 0.6f, 0, 0);
    // The direction is read only after these frames because landing turns the roller. Until then
    // the wall stays at the origin, out of its way.
    fx.frames(20);
    const int dir = r->direction;
    // A wall a little way ahead of it.
    wall->transform().setPosition({r->transform().position().x - static_cast<float>(dir) * 2.0f, 2, 0});
    // The wall's near face is 1.5 ahead of the roller's centre, which leaves a gap of 1.05 after
    // its radius. Even at the walking speed of 3 units per second it gets there in about 0.35 s,
    // well within these 60 frames.
    fx.frames(60);
    EXPECT_EQ(r->direction, -dir);
}

TEST_F(Enemies, BallFallsWhenShotAndKeepsPulsing) {
    Object* o = fx.world().CreateObject("Ball");
    o->setLayer(kEnemy);
    o->transform().setPosition({0, 4, 0});
    o->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
    auto* ball = o->AddComponent<BallMonsterController>();
    ball->minY = 3;
    ball->maxY = 5;
    ball->speed = 0.05f;
    fx.frames(200);
    // The slack of 0.06 is slightly more than the speed of 0.05, so a small overshoot at either
    // end is accepted.
    EXPECT_GE(o->transform().position().y, 3.0f - 0.06f);
    EXPECT_LE(o->transform().position().y, 5.0f + 0.06f);
    EXPECT_GE(o->transform().localScale().x, 0.7f - 0.02f);
    EXPECT_LE(o->transform().localScale().x, 1.0f + 0.02f);
    ball->Die();
    const float y = o->transform().position().y;
    const float s = o->transform().localScale().x;
    fx.frames(30);
    EXPECT_LT(o->transform().position().y, y - 1.0f) << "falls";
    EXPECT_NE(o->transform().localScale().x, s) << "still pulses";
    EXPECT_EQ(kills(), 1);
    // Calling Die again while the ball is already falling must leave the count at 1.
    ball->Die();
    EXPECT_EQ(kills(), 1);
    fx.seconds(1.6);
    EXPECT_EQ(fx.world().Find("Ball"), nullptr);
}

// On the shipped prefabs and layer table.
TEST(ShippedWalkers, AMushroomThatHurtTheHeroKeepsWalkingAtItsHeightAndHurtsAgain) {
    enemytest::Yard yard;
    Object* m = yard.spawn("Mushroom", 20, enemytest::Yard::kFloorTop + 0.4f);
    auto* walker = m->GetComponent<MushroomController>();
    walker->minX = 12;
    walker->maxX = 28;
    yard.seconds(0.5);
    // The height is measured after the prefab has settled, so the later check does not depend on
    // its collider's size.
    const float standY = m->transform().position().y;
    // The hero stands in its way and takes the hit.
    yard.placeHero(m->transform().position().x - 1.5f, enemytest::Yard::kFloorTop);
    yard.seconds(1.0);
    ASSERT_EQ(yard.blood(), 2);
    ASSERT_TRUE(m->GetComponent<eng::CircleCollider2D>()->isTrigger);
    // At x = 4 the hero is outside the 12..28 stretch, so the mushroom can walk all of it without
    // another hit.
    yard.placeHero(4, enemytest::Yard::kFloorTop);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 12 * 60; ++i) {
        yard.frames(1);
        const Vector3 p = m->transform().position();
        // A trigger collider is not held up by the floor through contact, so the height is checked
        // in every frame to catch any sinking.
        ASSERT_NEAR(p.y, standY, 0.1f) << "frame " << i;
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    EXPECT_LT(lo, 14.0f) << "walks its whole stretch";
    EXPECT_GT(hi, 26.0f);
    // Standing in its way again: it passes through the hero and hurts through the trigger rule.
    yard.placeHero(m->transform().position().x, enemytest::Yard::kFloorTop);
    yard.seconds(0.2);
    EXPECT_EQ(yard.blood(), 1);
    EXPECT_FALSE(walker->isDie);
}

TEST(ShippedWalkers, WalkersPassThroughEachOther) {
    enemytest::Yard yard("walkers_meet");
    Object* red = yard.world().Find("Mushroom");
    Object* blue = yard.world().Find("BuleMushroom");
    ASSERT_TRUE(red && blue);
    yard.placeHero(3, enemytest::Yard::kFloorTop);
    const bool redLeft = red->transform().position().x < blue->transform().position().x;
    bool crossed = false;
    for (int i = 0; i < 10 * 60 && !crossed; ++i) {
        yard.frames(1);
        // Crossing shows as a flip of the left-to-right order. With red at 10 and blue at 12,
        // redLeft is true; once red is at 11.1 and blue at 11, the comparison is false and the
        // loop ends early.
        crossed = (red->transform().position().x < blue->transform().position().x) != redLeft;
    }
    EXPECT_TRUE(crossed) << "red at " << red->transform().position().x << ", blue at " << blue->transform().position().x;
}
