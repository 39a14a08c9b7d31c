#include <gtest/gtest.h>

#include "EnemyYard.h"
#include "enemies/ChickenBulletController.h"
#include "enemies/ChickenMonsterController.h"
#include "enemies/BananaControl.h"
#include "enemies/FrogMonsterController.h"
#include "enemies/MonkeyMonsterControl.h"
#include "objects/RotateControl.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"

using enemytest::Yard;
using eng::Object;
using eng::Vector3;

namespace {

constexpr float kFloor = Yard::kFloorTop;

struct Frog {
    Object* o;
    FrogMonsterController* c;
    float x() const { return o->transform().position().x; }
    float vx() const { return o->GetComponent<eng::Rigidbody2D>()->velocity().x; }
    float vy() const { return o->GetComponent<eng::Rigidbody2D>()->velocity().y; }
};

Frog spawnFrog(Yard& yard, float x, float minX, float maxX) {
    Object* o = yard.spawn("Frog", x, kFloor + 0.02f);
    auto* c = o->GetComponent<FrogMonsterController>();
    c->minX = minX;
    c->maxX = maxX;
    return {o, c};
}

}  // namespace

// One hop cycle: rests 2.7 s, jump animation 0.9 s, then the push (80 x direction, 150) gives
// the unit-mass body (1.6 x direction, 3) units/s; 1.5 s later the next cycle begins.
TEST(Frog, RestsCrouchesHopsAndStartsTheNextCycle) {
    Yard yard;
    yard.placeHero(3, kFloor);
    Frog f = spawnFrog(yard, 30, 20, 40);
    yard.frames(2);
    EXPECT_FALSE(f.c->isMove) << "the first cycle starts on the first frame";
    const float x0 = f.x();
    yard.seconds(3.5);
    EXPECT_NEAR(f.x(), x0, 1e-3f) << "still resting and crouching";
    auto* anim = f.o->GetComponent<eng::Animator>();
    EXPECT_TRUE(anim->GetBool("isJump"));
    float peakVy = 0;
    for (int i = 0; i < 12; ++i) {
        yard.frames(1);
        peakVy = std::max(peakVy, f.vy());
    }
    EXPECT_NEAR(peakVy, 3.0f, 0.25f);  // less one step of gravity
    EXPECT_LT(f.x(), x0 - 0.1f) << "hops left, its starting direction";
    yard.seconds(1.5);
    EXPECT_FALSE(anim->GetBool("isJump"));
    EXPECT_LT(f.x(), x0 - 0.8f);
    EXPECT_GT(f.x(), x0 - 3.5f);
    EXPECT_NEAR(f.vx(), 0.0f, 0.05f) << "landed and stopped";
    EXPECT_NEAR(f.o->transform().position().y, kFloor, 0.05f);
}

// A cycle that starts at or beyond a bound mirrors the frog and hops the other way.
TEST(Frog, TurnsAtItsBoundAndStaysWithinIt) {
    Yard yard;
    yard.placeHero(3, kFloor);
    Frog f = spawnFrog(yard, 30, 30, 40);  // standing on its left bound
    yard.frames(2);
    EXPECT_EQ(f.c->direction, 1);
    EXPECT_FLOAT_EQ(f.o->transform().localScale().x, -1.0f) << "mirrored to face right";
    float lo = 1e9f;
    for (int i = 0; i < 60 * 11; ++i) {
        yard.frames(1);
        lo = std::min(lo, f.x());
    }
    EXPECT_GE(lo, 30.0f);
    EXPECT_GT(f.x(), 31.5f) << "two hops to the right";
}

// The frog's stomp does not look at the hero's hurt state (the mushroom's does).
TEST(Frog, AHurtHeroLandingOnItStillKillsIt) {
    Yard yard;
    Frog f = spawnFrog(yard, 20, 10, 30);
    yard.frames(10);
    yard.hero->isBleed = true;
    yard.placeHero(f.x(), kFloor + 1.4f);
    yard.heroBody().setVelocity({0, -3});
    yard.seconds(0.5);
    EXPECT_TRUE(f.c->isDie);
    EXPECT_EQ(yard.kills(), 1);
}

namespace {

ChickenMonsterController* spawnChicken(Yard& yard, float x, float minX, float maxX) {
    Object* o = yard.spawn("Chicken", x, kFloor + 0.38f);
    auto* c = o->GetComponent<ChickenMonsterController>();
    c->minX = minX;
    c->maxX = maxX;
    return c;
}

std::vector<Object*> eggs(Yard& yard) {
    std::vector<Object*> out;
    for (auto* e : yard.world().FindObjectsOfType<ChickenBulletController>()) out.push_back(&e->gameObject());
    return out;
}

}  // namespace

// The hero's x relative to the chicken, in the direction it faces (it starts facing left).
TEST(Chicken, LaysAnEggOnlyAtAHeroAheadWithinTenUnits) {
    struct Case {
        float ahead;
        bool egg;
    };
    for (const Case& k : {Case{9, true}, Case{11, false}, Case{-9, false}}) {
        SCOPED_TRACE(k.ahead);
        Yard yard;
        auto* c = spawnChicken(yard, 30, 15, 45);
        yard.frames(10);
        const float cx = c->transform().position().x;
        yard.placeHero(cx - k.ahead, kFloor);
        yard.seconds(1.0);
        EXPECT_EQ(!eggs(yard).empty(), k.egg);
        if (k.egg) {
            EXPECT_FALSE(c->isMove) << "it stands while it shoots";
            yard.placeHero(cx + 20, kFloor);  // out of sight behind it
            yard.seconds(0.4);
            EXPECT_TRUE(c->isMove) << "and walks on 1 s after stopping";
        }
    }
}

// A chicken turned at its bound faces right: its egg flies right, through a stone wall, hits
// the hero once and breaks.
TEST(Chicken, EggFliesTheWayTheChickenFacesThroughWalls) {
    Yard yard;
    auto* c = spawnChicken(yard, 20, 20, 40);
    Object* wall = yard.world().CreateObject("Wall");
    wall->setTag("wall");
    wall->setLayer(PlayerController::kLayerGround);
    wall->transform().setPosition({24, kFloor + 1.5f, 0});
    wall->AddComponent<eng::BoxCollider2D>()->size = {1, 3};
    yard.placeHero(29, kFloor);
    yard.frames(5);
    EXPECT_EQ(c->direction, 1);
    yard.seconds(1.0);
    auto laid = eggs(yard);
    ASSERT_EQ(laid.size(), 1u);
    const float x0 = laid[0]->transform().position().x;
    yard.frames(10);
    EXPECT_NEAR(laid[0]->transform().position().x - x0, 1.0f, 1e-3f) << "0.1 a frame to the right";
    yard.seconds(0.5);
    EXPECT_GT(laid[0]->transform().position().x, 24.5f) << "past the wall";
    yard.seconds(0.8);
    EXPECT_EQ(yard.blood(), 2);
    EXPECT_TRUE(eggs(yard).empty() || eggs(yard)[0] != laid[0]) << "the egg broke on the hero";
}

TEST(Chicken, AnEggLivesFiveSecondsAndHurtsThroughTheShield) {
    Yard yard;
    yard.placeHero(4, kFloor);
    Object* far = yard.spawn("ChickenBullet", 50, kFloor + 5);
    ASSERT_NE(far, nullptr);
    far->transform().setRotation(eng::Quaternion::Euler(0, 180, 0));  // flies right, into nothing
    yard.seconds(4.9);
    EXPECT_TRUE(eggs(yard).size() == 1u);
    yard.seconds(0.2);
    EXPECT_TRUE(eggs(yard).empty());

    yard.hero->isUnDying = true;
    yard.spawn("ChickenBullet", 4.5f, kFloor + 0.4f);
    yard.frames(3);
    EXPECT_EQ(yard.blood(), 2);
    EXPECT_TRUE(eggs(yard).empty());
}

namespace {

MonkeyMonsterControl* spawnMonkey(Yard& yard, float x) {
    return yard.spawn("Monkey", x, kFloor + 0.52f)->GetComponent<MonkeyMonsterControl>();
}

std::vector<Object*> bananas(Yard& yard) {
    std::vector<Object*> out;
    for (auto* b : yard.world().FindObjectsOfType<BananaControl>()) out.push_back(&b->gameObject());
    return out;
}

}  // namespace

// It faces the hero (left when level with it) and throws at once, then every 1.5 s, with a
// sideways push of 100 to 399 force units: 2 to 8 units/s on the unit-mass banana.
TEST(Monkey, FacesTheHeroAndThrowsEveryOneAndAHalfSeconds) {
    struct Case {
        float heroOffset;
        int direction;
    };
    for (const Case& k : {Case{0, 1}, Case{-6, 1}, Case{6, -1}}) {
        SCOPED_TRACE(k.heroOffset);
        Yard yard;
        auto* m = spawnMonkey(yard, 30);
        yard.placeHero(30 + k.heroOffset, kFloor + (k.heroOffset == 0 ? 3.0f : 0.0f));
        yard.hero->GetComponent<eng::Rigidbody2D>()->setKinematic(true);
        yard.frames(3);
        EXPECT_EQ(m->direction, k.direction);
        EXPECT_EQ(KnockBackDirection(m->transform()), -1);
        EXPECT_FLOAT_EQ(m->transform().rotation().y, k.direction == 1 ? 0.0f : 1.0f);
        ASSERT_EQ(bananas(yard).size(), 1u);
        const float vx = bananas(yard)[0]->GetComponent<eng::Rigidbody2D>()->velocity().x;
        EXPECT_GE(-vx * static_cast<float>(k.direction), 2.0f) << "thrown towards the hero";
        EXPECT_LT(-vx * static_cast<float>(k.direction), 8.0f);
    }
    Yard yard;
    auto* m = spawnMonkey(yard, 30);
    yard.placeHero(4, kFloor);
    int thrown = 0;
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < 60 * 15; ++i) {
        const bool ready = m->isThrow;
        yard.frames(1);
        if (!ready || m->isThrow) continue;
        ++thrown;
        yard.frames(2);  // the push acts in the next physics step, which two frames hold
        for (Object* b : bananas(yard)) {
            if (std::fabs(b->transform().position().x - 30) > 0.5f) continue;  // an older one
            const float v = std::fabs(b->GetComponent<eng::Rigidbody2D>()->velocity().x);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    EXPECT_GE(thrown, 9);
    EXPECT_LE(thrown, 11) << "one every 1.5 s";
    EXPECT_GE(lo, 2.0f);
    EXPECT_LT(hi, 8.0f);
    EXPECT_GT(hi - lo, 1.0f) << "the push is random";
}

// A banana that has hit a wall stops spinning and is harmless for the 0.1 s before it is gone;
// one that hits the hero costs blood through the shield and is gone at once.
TEST(Banana, HarmlessAfterAWallHurtsThroughTheShield) {
    Yard yard;
    yard.placeHero(4, kFloor);
    Object* b = yard.spawn("Banana", 20, kFloor + 0.25f);
    ASSERT_NE(b, nullptr);
    yard.frames(1);
    ASSERT_NE(b->GetComponent<RotateControl>(), nullptr);
    const float spin0 = b->transform().eulerAngles().z;
    yard.frames(2);
    EXPECT_NE(b->transform().eulerAngles().z, spin0) << "spins in the air";
    for (int i = 0; i < 30 && b->GetComponent<BananaControl>()->isActive; ++i) yard.frames(1);
    ASSERT_FALSE(b->GetComponent<BananaControl>()->isActive) << "broke on the floor (a wall)";
    yard.placeHero(b->transform().position().x - 0.3f, kFloor);
    yard.frames(2);
    EXPECT_EQ(yard.blood(), 3);
    EXPECT_EQ(b->GetComponent<RotateControl>(), nullptr);
    yard.seconds(0.15);
    EXPECT_TRUE(bananas(yard).empty());

    yard.hero->isUnDying = true;
    yard.placeHero(10, kFloor);
    Object* b2 = yard.spawn("Banana", 10.2f, kFloor + 1.4f);
    ASSERT_NE(b2, nullptr);
    yard.seconds(0.5);
    EXPECT_EQ(yard.blood(), 2);
    EXPECT_TRUE(bananas(yard).empty());
}
