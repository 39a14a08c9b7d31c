#include <gtest/gtest.h>

#include "EnemyYard.h"
#include "enemies/FrogMonsterController.h"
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
