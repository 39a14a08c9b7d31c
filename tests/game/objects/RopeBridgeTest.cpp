#include "HazardCourse.h"
#include "enemies/MushroomController.h"
#include "objects/RopeController.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/physics/BoxCollider2D.h"

using hazardtest::Course;

namespace {
RopeController* bridge(Course& c) { return c.world().FindObjectOfType<RopeController>(); }
bool ropeSolid(RopeController* r) { return !r->ropeCollider->isTrigger; }
}  // namespace

// The hero walks over the pit on the bridge: solid while the hero is about, passable again once
// it has gone; a mushroom walking onto the passable bridge falls through.
TEST(RopeBridge, CarriesTheHeroOnlyWhileItIsNear) {
    Course c;
    ASSERT_TRUE(c.loaded);
    RopeController* r = bridge(c);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->ropeCollider.get(), nullptr);
    EXPECT_FALSE(ropeSolid(r));
    const eng::Vector3 mid = r->transform().position();
    // From the ledge left of the pit the hero drops onto the planks and walks on.
    c.placeHero(mid.x - 3, 8);
    c.hero->MoveRightDown();
    float lowest = 10;
    for (int i = 0; i < 60 * 3 && c.heroPos().x < mid.x + 3; ++i) {
        c.frames(1);
        if (c.heroPos().x > mid.x - 2 && c.heroPos().x < mid.x + 2) {
            lowest = std::min(lowest, c.heroPos().y);
            if (c.heroPos().y < mid.y + 1) {
                ASSERT_TRUE(ropeSolid(r)) << "hero at " << c.heroPos().x;
            }
        }
    }
    EXPECT_GT(lowest, mid.y) << "walked over, not through";
    for (int i = 0; i < 60 && c.heroPos().x < mid.x + 6; ++i) c.frames(1);
    EXPECT_GT(c.heroPos().x, mid.x + 6);
    c.hero->MoveRightUp();
    c.frames(2);
    EXPECT_FALSE(ropeSolid(r));

    eng::Object* m = eng::Prefabs::instantiate(c.world(), "Mushroom", {mid.x, mid.y + 0.6f, 0}, eng::Quaternion::identity());
    m->GetComponent<MushroomController>()->minX = mid.x - 1;
    m->GetComponent<MushroomController>()->maxX = mid.x + 1;
    c.seconds(1);
    EXPECT_LT(m->transform().position().y, mid.y - 1) << "fell through";
}

// An item thrown out onto the bridge (as a question block throws one: a body, a trigger box)
// makes it solid for good: the item rests on it and the hero leaving does not undo it. The
// shipped power-ups and hearts carry the tag that the bridge knows items by.
TEST(RopeBridge, AnItemLandingOnItMakesItSolidForGood) {
    Course c;
    ASSERT_TRUE(c.loaded);
    RopeController* r = bridge(c);
    const eng::Vector3 mid = r->transform().position();
    eng::Object* item = eng::Prefabs::instantiate(c.world(), "ItemMagnet", {mid.x + 1, mid.y + 3, 0}, eng::Quaternion::identity());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->tag(), "Item");
    auto* body = item->AddComponent<eng::Rigidbody2D>();
    body->gravityScale = 2;
    c.seconds(1.5);
    EXPECT_TRUE(r->isItemOn);
    EXPECT_TRUE(ropeSolid(r));
    EXPECT_FALSE(item->GetComponent<eng::BoxCollider2D>()->isTrigger);
    EXPECT_NEAR(item->transform().position().y, mid.y + 0.2f + 0.35f, 0.1f) << "resting on the planks";
    // The hero comes and goes; the bridge stays solid.
    c.placeHero(mid.x - 1, mid.y + 0.5f);
    c.seconds(0.5);
    c.placeHero(mid.x - 8, 2);
    c.seconds(0.5);
    EXPECT_TRUE(ropeSolid(r));
}
