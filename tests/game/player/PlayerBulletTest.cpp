/*
 * Checks the hero's shooting, the boots overlay that trails the hero, and the counts on the skill
 * bar. Fire takes a free copy from a pool, the copy flies until something switches it off, and a
 * pool with no free copy grows. The tests act through key presses or direct calls, let frames or
 * seconds pass, then read the pool, ammunition, animator and sounds. Timed effects show only once
 * enough time has been run.
 */
#include "game/player/HeroScene.h"
#include "persist/GlobalValue.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/BootStateControl.h"
#include "player/Skills.h"

using herotest::HeroScene;

namespace {

struct Shooter : HeroScene {
    // The frames run before the count is written, so start-up cannot replace the test's number
    // afterwards.
    explicit Shooter(int bullets) {
        run(5);
        data->bullet = bullets;
    }
    // Walks the pool in storage order, so once a freed earlier copy is reused the result need not
    // be the newest shot. Null when nothing is flying.
    eng::Object* lastActiveShot() const {
        eng::Object* last = nullptr;
        for (const auto& r : pool->listPools)
            if (r && r->activeInHierarchy()) last = r.get();
        return last;
    }
};

}  // namespace

TEST(PlayerBullets, FiringWithNoBulletsOnlyPlaysTheShot) {
    Shooter h(0);
    h.hero->Fire();
    EXPECT_EQ(h.soundCount(AudioController::kShot), 1);
    EXPECT_TRUE(h.anim->GetBool("isFire"));
    EXPECT_TRUE(h.hero->IsActive());
    EXPECT_EQ(h.data->bullet, 0);
    EXPECT_EQ(h.activeShots(), 0);
    EXPECT_EQ(h.pool->listPools.size(), 5u);
    h.seconds(0.25);
    EXPECT_FALSE(h.anim->GetBool("isFire"));
}

TEST(PlayerBullets, PoolGrowsByOneWhenEveryCopyFliesAndReusesFreedOnes) {
    Shooter h(10);
    ASSERT_EQ(h.pool->listPools.size(), 5u);
    for (const auto& r : h.pool->listPools) EXPECT_FALSE(r->activeSelf());

    // Five presses use up the five copies and the sixth forces a new one; 10 - 6 leaves 4 bullets.
    for (int i = 0; i < 6; ++i) {
        h.press(eng::Key::Space);
        h.release(eng::Key::Space);
    }
    EXPECT_EQ(h.pool->listPools.size(), 6u);
    EXPECT_EQ(h.activeShots(), 6);
    EXPECT_EQ(h.data->bullet, 4);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Bullet"), 4);
    EXPECT_EQ(h.soundCount(AudioController::kShot), 6);

    // No range and no time limit: shots that meet nothing keep their copies busy.
    h.seconds(3);
    EXPECT_EQ(h.activeShots(), 6);
    EXPECT_GT(h.lastActiveShot()->transform().position().x, 25.0f);

    // A copy switched off (as an enemy does) is the first handed out again.
    eng::Object* freed = h.pool->listPools[2].get();
    freed->SetActive(false);
    h.hero->Fire();
    EXPECT_TRUE(freed->activeSelf());
    EXPECT_EQ(h.pool->listPools.size(), 6u);
    // All six copies are busy again, so the pool must grow. Ammunition is not the limit: 4 were
    // left and these two shots spend 2.
    h.hero->Fire();
    EXPECT_EQ(h.pool->listPools.size(), 7u);
}

TEST(PlayerBullets, ShotsLeaveAboveTheHeroAndFlyTheWayItFaces) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left);
        Shooter h(3);
        if (left) h.hero->MoveLeftDown(), h.hero->MoveLeftUp();
        // Ten frames outlast the delayed stop after the button is released, so the start position
        // is that of a hero at rest.
        h.run(10);
        const eng::Vector3 from = h.heroPos();
        h.hero->Fire();
        eng::Object* shot = h.lastActiveShot();
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->transform().position().y, from.y + 0.5f, 1e-4f);
        EXPECT_EQ(shot->GetComponent<BulletController>()->direction, left ? -1 : 1);
        h.seconds(0.5);
        const eng::Vector3 at = shot->transform().position();
        EXPECT_NEAR(at.x - from.x, left ? -5.0f : 5.0f, 0.1f);  // 10 units per second
        EXPECT_NEAR(at.y, from.y + 0.5f, 1e-4f);
    }
    BulletController probe;
    // The argument is a flag, not a sign: 0 gives direction 1 and 1 gives -1.
    probe.checkDirection(0);
    EXPECT_EQ(probe.direction, 1);
    probe.checkDirection(1);
    EXPECT_EQ(probe.direction, -1);
}

TEST(PlayerBullets, WallsAndHucStopShotsWithASparkOtherThingsDoNot) {
    struct Case {
        const char* tag;
        bool stops;
    };
    for (const Case& c : {Case{"wall", true}, Case{"Huc", true}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        Shooter h(3);
        auto* target = h.world().CreateObject("Target");
        target->setTag(c.tag);
        target->transform().setPosition({3, 1, 0});
        target->AddComponent<eng::BoxCollider2D>()->size = {0.5f, 2};
        h.hero->Fire();
        eng::Object* shot = h.lastActiveShot();
        // At 10 units per second this is 6 units of flight, well past the target at 3, so a shot
        // still active has gone through it.
        h.seconds(0.6);
        EXPECT_EQ(shot->activeSelf(), !c.stops);
        EXPECT_EQ(h.burstsOf(h.control->bulletGun.get()), c.stops ? 1 : 0);
        if (c.stops) {
            const eng::Vector3 spark = h.control->bulletGun->transform().position();
            // The target's near face is at 3 - 0.25 = 2.75. The tolerance leaves room for the 0.2
            // a shot moves in one 0.02 s step.
            EXPECT_NEAR(spark.x, 3 - 0.25f - 0.15f, 0.25f);
            EXPECT_LT(shot->transform().position().x, 3.0f);
        }
    }
}

TEST(PlayerBullets, FireAnimationEndsTwoTenthsAfterEveryShot) {
    Shooter h(5);
    h.hero->Fire();
    h.seconds(0.1);
    h.hero->Fire();  // sets it again; the first shot's clear still comes at 0.2 s
    EXPECT_TRUE(h.anim->GetBool("isFire"));
    // Now 0.22 s after the first shot but 0.12 s after the second, so the clear seen here belongs
    // to the first.
    h.seconds(0.12);
    EXPECT_FALSE(h.anim->GetBool("isFire"));
}

TEST(BootsOverlay, FollowsMirrorsAndDrawsInFrontOnlyWithBoots) {
    HeroScene h;
    auto* overlay = h.world().CreateObject("BootState");
    overlay->transform().setPosition({5, 5, 0});
    auto* sprite = overlay->AddComponent<eng::SpriteRenderer>();
    auto* anim = overlay->AddComponent<eng::Animator>();
    anim->controller = "hero";
    auto* follow = overlay->AddComponent<BootStateControl>();
    follow->target = h.heroObj;
    h.run(10);
    EXPECT_EQ(follow->playerControl.get(), h.hero);
    EXPECT_EQ(sprite->sortingLayerName, "Default");
    EXPECT_FALSE(sprite->enabled()) << "no boots on: nothing of them is drawn";

    // Each physics step closes 0.02 x 40 of the gap.
    overlay->transform().setPosition({5, 5, 0});
    const eng::Vector3 hero = h.heroPos();
    eng::Engine::instance().runFrame(0.02);
    const eng::Vector3 at = overlay->transform().position();
    // With the hero at x = 0, the gap of 5 shrinks by 4 and the overlay lands at 1.
    EXPECT_NEAR(at.x, 5 + (hero.x - 5) * 0.8f, 1e-3f);
    EXPECT_NEAR(at.y, 5 + (hero.y - 5) * 0.8f, 1e-3f);

    h.hero->HasItem("ItemBoot(Clone)");
    h.hero->MoveLeftDown();
    h.run(3);
    EXPECT_EQ(sprite->sortingLayerName, "Player");
    EXPECT_TRUE(sprite->enabled());
    EXPECT_GT(eng::Quaternion::Angle(overlay->transform().rotation(), eng::Quaternion::identity()), 179.0f);
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), PlayerController::kBootSpeed);
    EXPECT_TRUE(anim->GetBool("isJump"));
    h.hero->MoveRightDown();
    h.run(3);
    EXPECT_LT(eng::Quaternion::Angle(overlay->transform().rotation(), eng::Quaternion::identity()), 1.0f);
    h.seconds(10.5);
    EXPECT_EQ(sprite->sortingLayerName, "Default");
    EXPECT_FALSE(sprite->enabled());
}

TEST(SkillBar, ShowsTheOwnedCounts) {
    HeroScene h;
    auto* bar = h.world().CreateObject("Skills Bar");
    auto* skills = bar->AddComponent<Skills>();
    for (int i = 0; i < 4; ++i) {
        auto* label = h.world().CreateObject("Count" + std::to_string(i), bar);
        skills->skills.emplace_back(label->AddComponent<eng::Text>());
    }
    GlobalValue::SetItem1(3);
    GlobalValue::SetItem2(0);
    GlobalValue::SetItem4(12);
    h.run(1);
    // The third count is not set above, so "1" is the count a new scene starts with; using the
    // shield then spends it.
    const char* expected[] = {"3", "0", "1", "12"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(skills->skills[i]->text, expected[i]);
    h.hero->UseItem("ItemUnDying");
    h.run(1);
    EXPECT_EQ(skills->skills[2]->text, "0");
}
