/*
 * Drives the hero through hits, death, respawn, power-ups and knock-back, and checks movement,
 * sounds, look and saved counts. The tests on Hero call the controller directly, then step frames;
 * pushes act in a physics step and the hurt and power-up timers run on frame time, so the number
 * of frames between two checks is part of the test. Timers are pinned by looking shortly before
 * and shortly after the moment they should end. Item counts and bullets are read back through
 * GlobalValue and PlayerPrefs, which the hero changes as he picks up and uses items. The last two
 * tests run in an enemytest::Yard instead, with real key presses and walls.
 */
#include "enemies/EnemyYard.h"
#include "game/player/HeroScene.h"
#include "persist/GlobalValue.h"
#include "platform/core/Application.h"
#include "platform/prefs/PlayerPrefs.h"

using herotest::HeroScene;
using State = PlayerController::State;

namespace {

struct Hero : HeroScene {
    // Ten frames pass before a test body starts, so the frame counts in the tests are measured
    // from the call under test and not from the creation of the scene.
    Hero() { run(10); }

    // Exactly one physics step (a frame of 0.02 s), then the velocity a pushed body has.
    void stepOnce() { eng::Engine::instance().runFrame(0.02); }
    // Expected vertical speed of a body at rest after one 0.02 s step with a force applied. No
    // mass appears, so the result holds for a mass of 1: a force of 300 gives 300 x 0.02 = 6
    // upwards, less one step of gravity.
    static float afterOneStep(float forceY) {
        return forceY * 0.02f - 9.81f * PlayerController::kGravityScale * 0.02f;
    }

    // A static box at the hero's position (a trigger unless solid), tagged as given.
    eng::Object* thing(const std::string& tag, bool trigger, eng::Vector2 offset = {0, 0}) {
        auto* o = world().CreateObject(tag);
        o->setTag(tag);
        const eng::Vector3 at = heroPos();
        // Placed relative to where the hero is now, so move him first. With no offset the box
        // overlaps him from the start; with an offset he has to run into it.
        o->transform().setPosition({at.x + offset.x, at.y + offset.y, 0});
        auto* box = o->AddComponent<eng::BoxCollider2D>();
        box->size = {0.5f, 0.5f};
        box->isTrigger = trigger;
        return o;
    }
};

}  // namespace

// The frames add up from the hit: the hurt state is still on at frame 22 and over by 26, while the
// "Bleed" tag is still there at 64 and gone by 68. At 60 frames per second 1.1 s is frame 66,
// between those last two.
TEST(PlayerDamage, AHitKnocksBackBlinksAndPassesThroughTheHurtState) {
    for (int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        Hero h;
        h.hero->Bleed(direction);
        EXPECT_EQ(h.control->blood, 2);
        EXPECT_TRUE(h.hero->IsBleed());
        EXPECT_EQ(h.hero->statePlayer, State::bleed);
        EXPECT_EQ(h.heroObj->tag(), "Bleed");
        EXPECT_EQ(h.heroObj->layer(), PlayerController::kLayerHurtHero);
        EXPECT_EQ(h.soundCount(AudioController::kHurt), 1);
        EXPECT_EQ(h.burstsOf(h.hitFx), 1);
        EXPECT_NEAR(h.hitFx->transform().position().y, h.heroPos().y + 0.5f, 1e-4f);

        // One physics step has used the push, 350 x 0.02 sideways; the ground brake may have
        // taken one step's worth off since.
        h.run(2);
        EXPECT_NEAR(h.vx(), 7.0f * direction, PlayerController::kGroundBrakePerSecond * 0.02f + 1e-3f);
        bool sawRed = false;
        for (int i = 0; i < 20; ++i) {
            h.run(1);
            // The red comes and goes with the blinking, so one look could miss it; the flag
            // remembers a red frame from any of the 20.
            sawRed |= h.sprite->color == eng::Color{1, 0, 0, 1};
        }
        EXPECT_TRUE(sawRed);
        EXPECT_EQ(h.hero->statePlayer, State::bleed);  // 22 frames in
        h.run(4);
        EXPECT_EQ(h.hero->statePlayer, State::normal);
        EXPECT_FALSE(h.hero->IsBleed());
        EXPECT_FALSE(h.anim->GetBool("isBleed"));
        EXPECT_EQ(h.heroObj->tag(), "Bleed");  // untouchable for 1.1 s in all
        h.run(38);
        EXPECT_EQ(h.heroObj->tag(), "Bleed");
        h.run(4);
        EXPECT_EQ(h.heroObj->tag(), "Player");
        EXPECT_EQ(h.heroObj->layer(), PlayerController::kLayerHero);
        h.run(30);
        EXPECT_EQ(h.sprite->color, eng::Color::white());
    }
}

TEST(PlayerDamage, TheLastBloodKillsOnTheNormalLayerAndLaterHitsAreIgnored) {
    Hero h;
    h.control->blood = 1;
    // Set away from 3 on purpose, so that the check for 3 below proves that dying sets the gravity
    // scale.
    h.body->gravityScale = 1;
    h.hero->Bleed(1);
    EXPECT_EQ(h.control->blood, 0);
    EXPECT_TRUE(h.hero->IsDead());
    EXPECT_TRUE(h.collider->isTrigger);
    EXPECT_FLOAT_EQ(h.body->gravityScale, 3);
    // A hit he survives moves him to the hurt layer; the killing one leaves him on the normal
    // layer.
    EXPECT_EQ(h.heroObj->layer(), PlayerController::kLayerHero);

    // A hit on a dead hero must not take blood below 0 or play the hurt sound a second time.
    h.hero->Bleed(1);
    EXPECT_EQ(h.control->blood, 0);
    EXPECT_EQ(h.soundCount(AudioController::kHurt), 1);

    h.run(26);  // the hurt state still ends on its own clock
    EXPECT_FALSE(h.hero->IsBleed());
    EXPECT_EQ(h.hero->statePlayer, State::normal);
    // 26 + 42 = 68 frames after the hit, past the 1.1 s of protection: the tag goes back to
    // "Player" even though he is dead.
    h.run(42);
    EXPECT_EQ(h.heroObj->tag(), "Player");
    EXPECT_TRUE(h.hero->IsDead());
    EXPECT_LT(h.heroPos().y, -1.0f);  // fell through the ground as a trigger
}

TEST(PlayerDamage, DeathHopThenRespawnRestoresALiveHero) {
    Hero h;
    // The counter belongs to the application and not to this scene, so only the difference from
    // this reading counts.
    const auto vibrations = eng::Application::vibrations();
    h.hero->Die();
    EXPECT_EQ(eng::Application::vibrations(), vibrations + 1);
    // Must directly follow Die: the comparison holds for exactly one physics step, before more
    // gravity is added.
    h.stepOnce();
    EXPECT_NEAR(h.vy(), Hero::afterOneStep(300), 1e-3f);
    h.hero->MoveRightDown();
    h.run(3);
    EXPECT_NEAR(h.vx(), 0, 1e-4f);  // a dead hero does not run
    h.run(60);
    EXPECT_LT(h.heroPos().y, -1.0f);

    // Puts the hero in a state that a respawn has to cope with: hurt layer, kinematic body, one
    // unit above his standing height. The checks below separate what PlayerRespawn resets from
    // what it leaves alone.
    h.heroObj->setLayer(PlayerController::kLayerHurtHero);
    h.body->setKinematic(true);
    h.heroObj->transform().setPosition({0, HeroScene::kHeroY + 1, 0});
    h.hero->PlayerRespawn();
    EXPECT_FALSE(h.hero->IsDead());
    EXPECT_FALSE(h.hero->IsBleed());
    EXPECT_FALSE(h.collider->isTrigger);
    EXPECT_FALSE(h.body->isKinematic());
    EXPECT_EQ(h.heroObj->tag(), "Player");
    EXPECT_EQ(h.hero->statePlayer, State::normal);
    EXPECT_FLOAT_EQ(h.vx(), 0);
    EXPECT_FLOAT_EQ(h.vy(), 0);
    // Left as they were.
    EXPECT_EQ(h.heroObj->layer(), PlayerController::kLayerHurtHero);
    EXPECT_FLOAT_EQ(h.body->gravityScale, 3);
    // He starts one unit up, so ending at standing height shows that gravity acts on him again and
    // that his collider is solid; as a trigger he would fall through.
    h.run(60);
    EXPECT_NEAR(h.heroPos().y, HeroScene::kHeroY, 0.05f);  // stands on the ground again
}

TEST(PlayerDamage, StompBounceOnlyWhileAlive) {
    Hero h;
    h.hero->KillBoss();
    h.stepOnce();
    EXPECT_NEAR(h.vy(), Hero::afterOneStep(400), 1e-3f);
    h.run(60);
    h.hero->Die();
    h.run(2);
    const float dying = h.vy();
    h.hero->KillBoss();
    h.run(1);
    // Less or equal, because a frame shorter than the 0.02 s physics step may pass without one and
    // leave the speed unchanged. A bounce would have raised it.
    EXPECT_LE(h.vy(), dying);
}

TEST(PlayerDamage, GameOverZoneCallsTheControllerOnlyWhenNoDeathIsBeingHandled) {
    for (bool alreadyOver : {false, true}) {
        SCOPED_TRACE(alreadyOver);
        Hero h;
        // When set beforehand, the flag stands for a death already being handled. It is true at
        // the end in both cases, so only IsDead tells whether the zone called the controller.
        h.control->isGameOver = alreadyOver;
        h.thing("Game Over", true);
        h.run(3);
        EXPECT_TRUE(h.control->isGameOver);
        // GameOver marks the hero dead; skipping it leaves the hero alive.
        EXPECT_EQ(h.hero->IsDead(), !alreadyOver);
    }
}

TEST(PlayerDamage, ChickenBulletHurtsThroughTheShieldAndIsDestroyed) {
    Hero h;
    h.hero->isUnDying = true;
    auto* egg = h.thing("ChickenBullet", true);
    // The Ref turns false once the egg is destroyed, whereas the plain pointer would dangle and
    // must not be used after the frames have run.
    eng::Ref<eng::Object> eggRef(egg);
    h.run(3);
    EXPECT_EQ(h.control->blood, 2);
    EXPECT_EQ(h.heroObj->tag(), "Bleed");
    EXPECT_FALSE(eggRef);
}

TEST(PlayerDamage, RamieKillsAtOnceUnlessShielded) {
    for (bool shield : {false, true}) {
        SCOPED_TRACE(shield);
        Hero h;
        h.hero->isUnDying = shield;
        // Solid and 1.5 units to the right, so he dies from running into it and not from
        // overlapping a trigger.
        h.thing("Ramie", false, {1.5f, 0});
        h.hero->MoveRightDown();
        h.run(20);
        EXPECT_EQ(h.hero->IsDead(), !shield);
        // Still 3: this death does not go through the blood count.
        EXPECT_EQ(h.control->blood, 3);
    }
}

// An item name and which of the three power-ups it should switch on; all false means the name is
// ignored.
struct PickUpCase {
    const char* item;
    bool boots, magnet, shield;
};

TEST(PlayerPowerUps, PickUpsByObjectName) {
    // Names must match exactly. Boots need the "(Clone)" suffix, the magnet works with or without
    // it, and a plain "ItemBoot" does nothing.
    const PickUpCase cases[] = {
        {"ItemBoot(Clone)", true, false, false}, {"ItemMagnet(Clone)", false, true, false},
        {"ItemMagnet", false, true, false},      {"ItemUnDying", false, false, true},
        {"ItemBoot", false, false, false},       {"ItemBullet", false, false, false},
        {"Coin", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Hero h;
        h.hero->HasItem(c.item);
        EXPECT_EQ(h.hero->IsBoot(), c.boots);
        EXPECT_EQ(h.hero->IsMagnet(), c.magnet);
        EXPECT_EQ(h.magnetAura->activeSelf(), c.magnet);
        EXPECT_EQ(h.hero->IsUnDying(), c.shield);
        if (c.boots) {
            EXPECT_EQ(h.hero->statePlayer, State::boot);
            EXPECT_FLOAT_EQ(h.hero->speed, PlayerController::kBootSpeed);
            EXPECT_FLOAT_EQ(h.hero->jumpForce, PlayerController::kBootJumpForce);
            h.run(1);  // recomputed at the end of the frame
            EXPECT_FLOAT_EQ(h.hero->jumpForce, PlayerController::kJumpForce);
        }
        // A first pick-up spends nothing and banks nothing.
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(GlobalValue::Item(n), 1);

        // The same power-up again while it is on is banked.
        h.hero->HasItem(c.item);
        // Counts start at 1, so one banked item makes 2. The counts of the power-ups that are not
        // on stay at 1.
        EXPECT_EQ(GlobalValue::Item1(), c.boots ? 2 : 1);
        EXPECT_EQ(GlobalValue::Item2(), c.magnet ? 2 : 1);
        EXPECT_EQ(GlobalValue::Item3(), c.shield ? 2 : 1);
    }
}

TEST(PlayerPowerUps, BootsLastTenSecondsFromTheFirstPairAndOutliveAHit) {
    Hero h;
    h.hero->HasItem("ItemBoot(Clone)");
    h.press(eng::Key::Right);
    h.seconds(5);
    EXPECT_FLOAT_EQ(h.vx(), PlayerController::kBootSpeed);
    h.hero->HasItem("ItemBoot(Clone)");  // banked, does not extend
    h.hero->Bleed(-1);
    h.run(26);
    // The hit replaces the boot state and it does not come back, yet the boots still work: IsBoot
    // and the speed do not depend on statePlayer.
    EXPECT_EQ(h.hero->statePlayer, State::normal);
    EXPECT_TRUE(h.hero->IsBoot());
    EXPECT_FLOAT_EQ(h.vx(), PlayerController::kBootSpeed);
    // 5 s + 26 frames + 4.4 s is about 9.8 s after the first pair, and the next 0.2 s passes the
    // ten. Had the second pair restarted the clock, the boots would last until about 15 s.
    h.seconds(4.4);
    EXPECT_TRUE(h.hero->IsBoot());
    h.seconds(0.2);
    EXPECT_FALSE(h.hero->IsBoot());
    EXPECT_FLOAT_EQ(h.hero->speed, PlayerController::kRunSpeed);
    EXPECT_FLOAT_EQ(h.vx(), PlayerController::kRunSpeed);
    EXPECT_EQ(h.hero->statePlayer, State::normal);
}

TEST(PlayerPowerUps, MagnetEndsAfterTenSecondsAndShieldBlinksForMoreThanEight) {
    Hero h;
    h.hero->HasItem("ItemMagnet");
    h.hero->HasItem("ItemUnDying");
    bool green = false, blue = false, yellow = false;
    for (int i = 0; i < 30; ++i) {
        h.run(1);
        green |= h.sprite->color == eng::Color{0, 1, 0, 1};
        blue |= h.sprite->color == eng::Color{0, 0, 1, 1};
        yellow |= h.sprite->color == eng::Color{1, 0.92156863f, 0.015686275f, 1};
    }
    EXPECT_TRUE(green && blue && yellow);
    // 30 frames + 9.4 s is 9.9 s, with both still on. The magnet is gone at 10.1 s, and the shield
    // is checked again only at 15.1 s.
    h.seconds(9.4);
    EXPECT_TRUE(h.hero->IsMagnet());
    EXPECT_TRUE(h.hero->IsUnDying());
    h.seconds(0.2);
    EXPECT_FALSE(h.hero->IsMagnet());
    EXPECT_FALSE(h.magnetAura->activeSelf());
    h.seconds(5);
    EXPECT_FALSE(h.hero->IsUnDying());
    EXPECT_EQ(h.sprite->color, eng::Color::white());
}

TEST(PlayerPowerUps, SkillButtonsSpendOwnedCounts) {
    struct UseCase {
        const char* item;
        int slot;
    };
    const UseCase cases[] = {{"ItemBoot(Clone)", 1}, {"ItemMagnet(Clone)", 2}, {"ItemMagnet", 2}, {"ItemUnDying", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Hero h;
        GlobalValue::SetItem(c.slot, 2);
        h.hero->UseItem(c.item);
        EXPECT_EQ(GlobalValue::Item(c.slot), 1);
        // The default of -1 tells a count that was never saved from a saved one.
        EXPECT_EQ(eng::PlayerPrefs::GetInt("item" + std::to_string(c.slot), -1), 1);
        EXPECT_TRUE(h.hero->IsBoot() || h.hero->IsMagnet() || h.hero->IsUnDying());
        // Already on: the button does nothing and keeps the count.
        h.hero->UseItem(c.item);
        EXPECT_EQ(GlobalValue::Item(c.slot), 1);
    }
    {
        Hero h;  // nothing owned: nothing happens
        GlobalValue::SetItem1(0);
        h.hero->UseItem("ItemBoot(Clone)");
        EXPECT_FALSE(h.hero->IsBoot());
        EXPECT_EQ(GlobalValue::Item1(), 0);
    }
}

TEST(PlayerPowerUps, BulletPackGivesTenAtAnyTimeAndFlashesTheMask) {
    Hero h;
    h.data->bullet = 0;
    GlobalValue::SetItem4(2);
    h.hero->UseItem("ItemBullet");
    EXPECT_EQ(h.data->bullet, 10);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Bullet"), 10);
    EXPECT_EQ(GlobalValue::Item4(), 1);
    EXPECT_TRUE(h.mask->activeSelf());
    h.run(1);
    EXPECT_FALSE(h.mask->activeSelf());
    h.hero->UseItem("ItemBullet");
    EXPECT_EQ(h.data->bullet, 20);
    // Both packs are spent by now, so this third use must leave the bullets at 20 and the count at
    // 0, not -1.
    h.hero->UseItem("ItemBullet");
    EXPECT_EQ(h.data->bullet, 20);
    EXPECT_EQ(GlobalValue::Item4(), 0);

    // A pack on a full pouch stops at the top of the range instead of wrapping negative.
    h.data->bullet = std::numeric_limits<int>::max() - 3;
    GlobalValue::SetItem4(1);
    h.hero->UseItem("ItemBullet");
    EXPECT_EQ(h.data->bullet, std::numeric_limits<int>::max());
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Bullet"), std::numeric_limits<int>::max());
}

// The shipped hero on a flat floor: a knock-back with no key held comes to rest, and the hero's
// frictionless collider still slides down walls and clings to them.
TEST(PlayerKnockBack, OnFlatGroundTheHeroComesToRestWithinHalfASecond) {
    for (int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        enemytest::Yard yard;
        yard.placeHero(30, enemytest::Yard::kFloorTop);
        yard.frames(10);
        yard.hero->Bleed(direction);
        yard.frames(3);
        // Multiplying by the direction makes "away from the hit" positive for both signs, so one
        // set of limits serves left and right.
        EXPECT_GT(yard.heroBody().velocity().x * static_cast<float>(direction), 5.0f) << "pushed away";
        yard.seconds(0.5);
        // Exactly zero, not nearly: a tiny leftover speed would make him creep and break the check
        // for an unchanged x a second later.
        EXPECT_EQ(yard.heroBody().velocity().x, 0.0f);
        const float x = yard.heroObj->transform().position().x;
        EXPECT_GT((x - 30) * static_cast<float>(direction), 1.0f);
        EXPECT_LT((x - 30) * static_cast<float>(direction), 2.5f);
        yard.seconds(1.0);
        EXPECT_EQ(yard.heroObj->transform().position().x, x) << "and stays put";
    }
}

TEST(PlayerKnockBack, TheHeroStillSlidesDownAWallItClingsTo) {
    enemytest::Yard yard;
    yard.placeHero(3, enemytest::Yard::kFloorTop);  // the stone border is at x < 1
    yard.hold(eng::Key::Left, true);
    yard.frames(30);
    // Up is held for a single frame to make one jump, while Left stays down so that he keeps
    // pressing against the wall.
    yard.hold(eng::Key::Up, true);
    yard.frames(1);
    yard.hold(eng::Key::Up, false);
    bool clung = false;
    for (int i = 0; i < 90; ++i) {
        yard.frames(1);
        // Collected frame by frame, because he should have slid back to the floor by the end of
        // the loop.
        clung |= yard.hero->isCling;
    }
    EXPECT_TRUE(clung);
    EXPECT_TRUE(yard.hero->isGround1) << "back on the floor: the wall did not hold the hero up";
    EXPECT_NEAR(yard.heroObj->transform().position().y, enemytest::Yard::kFloorTop, 0.05f);
}
