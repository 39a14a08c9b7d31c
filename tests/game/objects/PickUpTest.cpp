/*
 * Lets the hero take stars, hearts and power-ups in a running scene and checks what each one
 * gives. Level places a box, the test adds the item's controller to it, and walkInto runs the hero
 * until the item is gone. A taken star is merely hidden while hearts and power-ups are destroyed,
 * so walkInto stops on either sign. Results are read from the hero, the scene's control and data
 * objects, and GlobalValue.
 */
#include "game/player/HeroScene.h"
#include "objects/HearItemController.h"
#include "objects/ItemBootController.h"
#include "objects/StarItemController.h"
#include "persist/GlobalValue.h"

using herotest::HeroScene;

namespace {

struct Level : HeroScene {
    Level() { run(5); }

    eng::Object* box(const std::string& name, eng::Vector2 at, bool trigger = true) {
        auto* o = world().CreateObject(name);
        o->transform().setPosition({at.x, at.y, 0});
        auto* b = o->AddComponent<eng::BoxCollider2D>();
        b->size = {0.6f, 0.6f};
        b->isTrigger = trigger;
        return o;
    }
    // Runs right until the object is gone or inactive (at most two seconds).
    void walkInto(const eng::Ref<eng::Object>& thing) {
        hero->MoveRightDown();
        // The reference is tested before activeSelf because a destroyed object can no longer be
        // asked. Running out of frames is not reported, so callers must check for themselves that
        // the item was taken.
        for (int i = 0; i < 120 && thing && thing->activeSelf(); ++i) run(1);
        hero->MoveRightUp();
    }
};

// Euler angles here run from 0 to 360, so a tilt of -9 reads as 351; taking 360 off anything above
// 180 restores the sign.
float signedZ(const eng::Transform& t) {
    float z = t.eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

}  // namespace

TEST(StarItem, RocksEvenlyAboutItsStartAngle) {
    Level h;
    auto* star = h.box("Star", {10, 3})->AddComponent<StarItemController>();
    float low = 0, high = 0;
    for (int i = 0; i < 240; ++i) {
        h.run(1);
        low = std::min(low, signedZ(star->transform()));
        high = std::max(high, signedZ(star->transform()));
    }
    // 30 degrees a second: 0.3 s out, then 0.6 s swings through the start angle.
    EXPECT_NEAR(high, 9, 1.0f);
    // The short first swing is what centres the motion: 0.3 s reaches 9 degrees, and 0.6 s back
    // covers 18, ending at -9. A first swing of full length would rock between 0 and 18 instead.
    EXPECT_NEAR(low, -9, 1.0f);
}

TEST(StarItem, TakenOnceLightsItsSlotAndHides) {
    Level h;
    auto* slot = h.world().CreateObject("Star Slot");
    // The slot starts dark, so finding it active later shows that the pickup lit it.
    slot->SetActive(false);
    auto* burstObj = h.world().CreateObject("Star Burst");
    auto* burst = burstObj->AddComponent<eng::ParticleBurst>();
    auto* starObj = h.box("Star", {2, 0.4f});
    auto* star = starObj->AddComponent<StarItemController>();
    star->starCollected = slot;
    star->starParticle = burst;
    h.walkInto(eng::Ref<eng::Object>(starObj));
    EXPECT_FALSE(starObj->activeSelf());
    EXPECT_TRUE(slot->activeSelf());
    EXPECT_EQ(h.data->starsInLevel, 1);
    EXPECT_EQ(h.soundCount(AudioController::kStar), 1);
    EXPECT_EQ(h.burstsOf(burst), 1);
    // The burst was created without a position, so an x of 2 means the pickup moved it to the
    // star.
    EXPECT_NEAR(burst->transform().position().x, 2, 1e-4f);
    // The hero is still near the hidden star for another half second, and the star must not count
    // again.
    h.run(30);
    EXPECT_EQ(h.data->starsInLevel, 1);
    EXPECT_NE(h.world().FindIncludingInactive("Star"), nullptr);  // hidden, not destroyed
}

TEST(HeartItem, HealsUpToThreeAndAlwaysSparkles) {
    struct Case {
        int before, after;
    };
    // With 3 before, the heart is used up and sparkles although no blood is added; the other rows
    // gain exactly one.
    for (const Case& c : {Case{3, 3}, Case{2, 3}, Case{1, 2}}) {
        SCOPED_TRACE(c.before);
        Level h;
        h.control->blood = c.before;
        auto* heart = h.box("Heart", {2, 0.4f});
        heart->AddComponent<HearItemController>();
        // Taken before the walk, because the plain pointer is no longer usable once the heart is
        // destroyed.
        eng::Ref<eng::Object> ref(heart);
        h.walkInto(ref);
        EXPECT_FALSE(ref);
        EXPECT_EQ(h.control->blood, c.after);
        EXPECT_EQ(h.burstsOf(h.control->heartCollected.get()), 1);
        EXPECT_NEAR(h.control->heartCollected->transform().position().x, 2, 0.05f);
    }
}

TEST(HeartItem, RestsOnWallsAndIsTakenBySolidContactToo) {
    Level h;
    auto* heart = h.box("Heart", {4, 2});
    heart->AddComponent<eng::Rigidbody2D>()->freezeRotation = true;
    heart->AddComponent<HearItemController>();
    auto* box = heart->GetComponent<eng::BoxCollider2D>();
    h.run(40);  // falls onto the ground ("wall") and turns solid there
    EXPECT_FALSE(box->isTrigger);
    // The box is 0.6 high and cannot turn, so resting on the ground puts its centre half that
    // height up, at 0.3.
    EXPECT_NEAR(heart->transform().position().y, 0.3f, 0.05f);

    // Set below the cap of three so that the gain is visible. The box is solid by now, so this
    // pickup has to come from a collision and not from a trigger overlap.
    h.control->blood = 2;
    eng::Ref<eng::Object> ref(heart);
    h.walkInto(ref);
    EXPECT_FALSE(ref);
    EXPECT_EQ(h.control->blood, 3);
}

TEST(PowerUpItem, TheObjectNameSaysWhichPowerUp) {
    struct Case {
        const char* templateName;
        bool boots, magnet, shield;
    };
    const Case cases[] = {
        {"ItemBoot", true, false, false},     // copies are named "ItemBoot(Clone)"
        {"ItemMagnet", false, true, false},   // so are these; the hero knows both names
        {"Mystery", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        Level h;
        auto* tpl = h.world().CreateTemplate(c.templateName);
        tpl->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        tpl->AddComponent<ItemBootController>();
        // Made from a template so that the name carries the "(Clone)" suffix, which the name check
        // has to cope with.
        eng::Object* item = h.world().Instantiate(*tpl, {2, 0.4f, 0}, eng::Quaternion::identity());
        EXPECT_EQ(item->name(), std::string(c.templateName) + "(Clone)");
        eng::Ref<eng::Object> ref(item);
        h.walkInto(ref);
        EXPECT_FALSE(ref);
        // The "Mystery" row shows that an item with an unknown name is still used up but switches
        // nothing on.
        EXPECT_EQ(h.hero->IsBoot(), c.boots);
        EXPECT_EQ(h.hero->IsMagnet(), c.magnet);
        EXPECT_EQ(h.hero->IsUnDying(), c.shield);
    }
}

TEST(PowerUpItem, ShieldTakenWhileOnIsBankedAndNonHeroTouchesMakeItSolid) {
    Level h;
    auto* first = h.box("ItemUnDying", {2, 0.4f});
    first->AddComponent<ItemBootController>();
    auto* second = h.box("ItemUnDying", {3.5f, 0.4f});
    second->AddComponent<ItemBootController>();
    h.walkInto(eng::Ref<eng::Object>(first));
    EXPECT_TRUE(h.hero->IsUnDying());
    EXPECT_EQ(GlobalValue::Item3(), 1);
    h.walkInto(eng::Ref<eng::Object>(second));
    // The first shield goes on at once and the stock reads 1. The second is reached while the
    // first is still active, so it goes into the stock and makes 2.
    EXPECT_EQ(GlobalValue::Item3(), 2);

    struct Case {
        int layer;
        bool solid;
    };
    for (const Case& c : {Case{0, true}, Case{PlayerController::kLayerGround, true},
                          Case{PlayerController::kLayerHero, false}, Case{PlayerController::kLayerHurtHero, false}}) {
        SCOPED_TRACE(c.layer);
        // Placed far from the hero, so that the direct call below is the touch being tested.
        auto* item = h.box("ItemMagnet", {20, 3});
        auto* ctl = item->AddComponent<ItemBootController>();
        h.run(1);
        auto* o = h.world().CreateObject("Other");
        o->setLayer(c.layer);
        ctl->OnTriggerEnter2D(*o->AddComponent<eng::BoxCollider2D>());
        EXPECT_EQ(!item->GetComponent<eng::BoxCollider2D>()->isTrigger, c.solid);
        // The item stays even in the hero-layer rows: a bare object on that layer is not enough to
        // take it.
        EXPECT_TRUE(item->activeSelf());
    }
}
