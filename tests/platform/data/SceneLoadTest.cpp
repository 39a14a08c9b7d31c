#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/SceneLoader.h"

using namespace eng;
using datatest::BoxCollider2D;
using datatest::get;
using datatest::Probe;

namespace {

class SceneLoad : public datatest::DataTest {};

TEST_F(SceneLoad, HomeBuildsPrefabsChildrenOverridesAndReferences) {
    World w;
    ASSERT_TRUE(loadScene(w, "Home"));
    EXPECT_TRUE(errors.empty());

    // Scene-level group prefab: its members become roots, the reference between them kept.
    Object* canvas = w.Find("Control Canvas");
    Object* controller = w.Find("GameController");
    ASSERT_TRUE(canvas && controller);
    EXPECT_EQ(canvas->parent(), nullptr);
    Object* useCoin = w.FindIncludingInactive("Control Canvas/Continue Menu/UseCoin");
    ASSERT_NE(useCoin, nullptr);
    EXPECT_FALSE(useCoin->activeInHierarchy());
    EXPECT_EQ(get<Probe>(controller)->target.get(), useCoin);

    // Prefab instance: named by the scene, placed by it, prefab values kept unless set.
    Object* hero = w.Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->transform().localPosition(), (Vector3{2, 3, 0}));
    Probe* heroProbe = get<Probe>(hero);
    EXPECT_EQ(hero->GetComponents<Probe>().size(), 1u);  // the entry set the prefab's probe, added none
    EXPECT_EQ(heroProbe->label, "hero");
    EXPECT_EQ(heroProbe->speed, 4);
    EXPECT_EQ(heroProbe->count, 7);
    // A forward reference by name: the door comes later in the file.
    EXPECT_EQ(heroProbe->target.get(), w.Find("Door"));

    // Overrides reach into the prefab's children; references by path resolve in the scene.
    Object* gun = hero->Find("Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(get<Probe>(gun)->speed, 9);
    EXPECT_EQ(get<Probe>(gun)->label, "gun");
    Object* boots = hero->Find("Boots");
    ASSERT_NE(boots, nullptr);
    EXPECT_EQ(boots->tag(), "feet");
    EXPECT_EQ(boots->layer(), 3);
    // Resolved once the whole scene exists, so it sees the renamed child.
    EXPECT_EQ(get<Probe>(gun)->target.get(), boots);

    // References by id, by path, into a group member, in a list.
    Object* sw = w.Find("Switch");
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->layer(), 2);
    Probe* swProbe = get<Probe>(sw);
    EXPECT_EQ(swProbe->target.get(), w.Find("Door"));
    ASSERT_EQ(swProbe->targets.size(), 3u);
    EXPECT_EQ(swProbe->targets[0].get(), gun);
    EXPECT_EQ(swProbe->targets[1].get(), useCoin);
    EXPECT_EQ(swProbe->targets[2].get(), w.Find("Door"));

    // Nested children keep their local transforms and activity.
    Object* lamp = sw->Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_NEAR(lamp->transform().localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(lamp->transform().localScale(), (Vector3{2, 2, 1}));
    Object* glow = sw->Find("Lamp/Bulb/Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->activeInHierarchy());
    EXPECT_EQ(glow->transform().localPosition(), (Vector3{0, 1, 5}));
    EXPECT_EQ(get<Probe>(glow)->tint, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));

    // Two copies of one prefab: named by the scene or after the prefab, each its own copy.
    Object* gold = w.Find("Gold");
    Object* coin = w.Find("Coin");
    ASSERT_TRUE(gold && coin);
    EXPECT_NE(gold, coin);
    EXPECT_EQ(gold->transform().localPosition(), (Vector3{5, 1, 1}));  // z from the prefab
    EXPECT_EQ(coin->transform().localPosition(), (Vector3{0, 0, 1}));
    EXPECT_EQ(gold->layer(), 5);
    EXPECT_TRUE(get<BoxCollider2D>(gold)->isTrigger);

    // A prefab's reference below its root follows the copy; the override moved the muzzle.
    Object* turret = w.Find("Turret");
    ASSERT_NE(turret, nullptr);
    Object* muzzle = turret->Find("Barrel/Muzzle");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(get<Probe>(turret)->target.get(), muzzle);
    EXPECT_EQ(muzzle->transform().localPosition(), (Vector3{2, 0, 0}));

    // Everything woke once, after the whole scene existed: probes on active objects only.
    EXPECT_EQ(Probe::awakened(), 8);
}

TEST_F(SceneLoad, AwakeRunsOnlyAfterEveryReferenceResolved) {
    World w;
    ASSERT_TRUE(loadSceneText(w, R"({"version": 1, "objects": [
        {"name": "A", "components": [{"type": "Watcher", "target": "B"}, {"type": "Probe", "partner": "B"}]},
        {"name": "B", "components": [{"type": "Probe", "target": {"id": 1}}], "id": 1}]})",
                              "inline.json"));
    Object* a = w.Find("A");
    Object* b = w.Find("B");
    EXPECT_TRUE(get<datatest::Watcher>(a)->sawTarget);
    EXPECT_EQ(get<Probe>(a)->partner.get(), get<Probe>(b));
    EXPECT_EQ(get<Probe>(b)->target.get(), b);
}

TEST_F(SceneLoad, PrefabTemplatesAreCachedPerWorldAndCopiesRemapInternalReferences) {
    World a, b;
    Object* t1 = Prefabs::get(a, "Player");
    ASSERT_NE(t1, nullptr);
    EXPECT_TRUE(t1->isTemplate());
    EXPECT_EQ(Prefabs::get(a, "Player"), t1);
    EXPECT_EQ(a.Find("Player"), nullptr);  // templates are never found
    Object* t2 = Prefabs::get(b, "Player");
    ASSERT_NE(t2, nullptr);
    EXPECT_NE(t2, t1);
    EXPECT_EQ(&t2->world(), &b);

    Object* c1 = Prefabs::instantiate(a, "Player");
    Object* c2 = Prefabs::instantiate(a, "Player", Vector3{1, 2, 0}, Quaternion::identity());
    ASSERT_TRUE(c1 && c2);
    EXPECT_EQ(c1->name(), "Player(Clone)");
    EXPECT_FALSE(c1->isTemplate());
    EXPECT_EQ(c2->transform().position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(get<Probe>(c1)->target.get(), c1->Find("Gun"));
    EXPECT_EQ(get<Probe>(c2)->target.get(), c2->Find("Gun"));
    EXPECT_EQ(get<Probe>(c1->Find("Gun"))->target.get(), c1);
    EXPECT_EQ(Probe::awakened(), 4);
}

TEST_F(SceneLoad, PrefabVariantStartsFromAnotherPrefab) {
    World w;
    ASSERT_NE(Prefabs::loadText(w, "GoldCoin", R"({"version": 1, "root": {"prefab": "Coin", "name": "GoldCoin",
        "components": [{"type": "Probe", "label": "gold", "count": 10}],
        "children": [{"name": "Shine", "components": [{"type": "Probe", "target": "GoldCoin"}]}]}})",
                                  "prefabs/GoldCoin.json"),
              nullptr);
    Object* tpl = Prefabs::get(w, "GoldCoin");
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(tpl->isTemplate());
    EXPECT_EQ(tpl->parent(), nullptr);
    EXPECT_EQ(w.objectCount(), 0u);  // building a variant leaves no live object behind

    Object* copy = Prefabs::instantiate(w, "GoldCoin");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->tag(), "coin");
    EXPECT_EQ(get<Probe>(copy)->label, "gold");
    EXPECT_EQ(get<Probe>(copy)->count, 10);
    EXPECT_TRUE(get<BoxCollider2D>(copy)->isTrigger);
    EXPECT_EQ(get<Probe>(copy->Find("Shine"))->target.get(), copy);
}

TEST_F(SceneLoad, ReferencesMayNameObjectsAlreadyInTheWorld) {
    World w;
    Object* kept = w.CreateObject("Keeper");
    ASSERT_TRUE(loadSceneText(w, R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Probe", "target": "Keeper"}]}]})",
                              "inline.json"));
    EXPECT_EQ(get<Probe>(w.Find("A"))->target.get(), kept);
}

TEST_F(SceneLoad, ComponentEntriesMatchPrefabComponentsInOrderAndExtraOnesAreAdded) {
    World w;
    ASSERT_TRUE(loadSceneText(w, R"({"version": 1, "objects": [{"name": "C", "prefab": "Coin", "components": [
        {"type": "Probe", "label": "first"}, {"type": "Probe", "label": "second", "enabled": false}]}]})",
                              "inline.json"));
    auto probes = w.Find("C")->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->label, "first");
    EXPECT_EQ(probes[0]->count, 1);  // from the prefab
    EXPECT_EQ(probes[1]->label, "second");
    EXPECT_FALSE(probes[1]->enabled());
}

}  // namespace
