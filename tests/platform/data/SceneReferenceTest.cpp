#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"

using namespace eng;
using datatest::get;
using datatest::Probe;
using datatest::Watcher;

namespace {

class SceneReferences : public datatest::DataTest {};

// A level whose shared prefab is Hud; the hero (and anything else) comes from the map's objects.
std::string level(const std::string& objects) {
    return R"({"width": 4, "height": 2, "tilewidth": 16, "tileheight": 16,
              "properties": [{"name": "sharedPrefab", "type": "string", "value": "Hud"}],
              "tilesets": [{"firstgid": 1, "name": "t", "tilecount": 4}],
              "layers": [{"name": "Things", "type": "objectgroup", "objects": [)" +
           objects + "]}]}";
}

const char* const kHero = R"({"id": 1, "class": "Player", "x": 16, "y": 16, "width": 16, "height": 16})";

std::vector<Object*> targets(const Probe* p) {
    std::vector<Object*> out;
    for (const auto& r : p->targets) out.push_back(r.get());
    return out;
}

TEST_F(SceneReferences, SharedPrefabControlsDriveTheMapsHeroResolvedBeforeAnythingWakes) {
    World w;
    ASSERT_TRUE(loadMapText(w, level(kHero), "m.tmj", datatest::fixtures() + "/levels"));
    ASSERT_TRUE(errors.empty()) << errors.front();
    Object* hero = w.Find("Player");
    Object* controller = w.Find("GameController");
    Object* jump = w.Find("Control Canvas/Jump");
    ASSERT_TRUE(hero && controller && jump);

    // A call list mixing a scene reference and one inside the prefab: each lands on the live
    // object, and clicking really reaches the hero.
    Button* button = get<Button>(jump);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->onClick.size(), 2u);
    EXPECT_EQ(button->onClick[0].target.get(), hero);
    EXPECT_EQ(button->onClick[1].target.get(), controller);
    button->pointerClick();
    EXPECT_EQ(get<Probe>(hero)->jumps, 1);
    EXPECT_EQ(get<Probe>(controller)->jumps, 1);
    EventTrigger* move = get<EventTrigger>(w.Find("Control Canvas/Move"));
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move->pointerDown.size(), 1u);
    EXPECT_EQ(move->pointerDown[0].target.get(), hero);
    move->fire(EventTrigger::Kind::Down);
    EXPECT_EQ(get<Probe>(hero)->jumps, 2);

    // A path into the hero, seen already in Awake.
    EXPECT_EQ(get<Watcher>(jump)->target.get(), hero->Find("Gun"));
    EXPECT_TRUE(get<Watcher>(jump)->sawTarget);

    // A prefab inside the shared prefab keeps its scene references open until the level is
    // built; its own path reference follows the renamed copy.
    Object* skills = w.Find("Control Canvas/Skills");
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(get<Probe>(skills)->target.get(), hero);
    EXPECT_EQ(targets(get<Probe>(skills)), (std::vector<Object*>{hero, skills->Find("Icon"), jump}));
    EXPECT_TRUE(get<Watcher>(skills)->sawTarget);
    // Set again by the shared prefab: that field is no longer open, the list still is.
    Object* quiet = w.Find("Control Canvas/Quiet");
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(get<Probe>(quiet)->target.get(), controller);
    EXPECT_EQ(targets(get<Probe>(quiet)), (std::vector<Object*>{hero, quiet->Find("Icon"), jump}));

    // The templates stay open.
    Object* tpl = Prefabs::get(w, "SkillButton");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(get<Probe>(tpl)->target.get(), nullptr);
    EXPECT_EQ(targets(get<Probe>(tpl)), (std::vector<Object*>{nullptr, tpl->Find("Icon"), nullptr}));
}

TEST_F(SceneReferences, PrefabsOfASceneSeeObjectsListedAfterThem) {
    World w;
    ASSERT_TRUE(loadSceneText(w, R"({"version": 1, "prefabs": ["Hud"], "objects": [
        {"name": "Extra", "prefab": "SkillButton"},
        {"name": "Pointer", "components": [{"type": "Probe", "target": {"scene": "Extra/Icon"}}]},
        {"prefab": "Player"}]})",
                              "s.json"));
    ASSERT_TRUE(errors.empty()) << errors.front();
    Object* hero = w.Find("Player");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(get<Button>(w.Find("Control Canvas/Jump"))->onClick[0].target.get(), hero);
    EXPECT_EQ(get<Probe>(w.Find("Extra"))->target.get(), hero);
    // In a scene's own objects {"scene": ...} is just a name or path.
    EXPECT_EQ(get<Probe>(w.Find("Pointer"))->target.get(), w.Find("Extra/Icon"));
}

TEST_F(SceneReferences, RuntimeCopiesLookUpTheWorldAndLeaveMissingOnesEmptyWithOneLineEach) {
    World w;
    Object* hero = w.CreateObject("Player");
    Object* copy = Prefabs::instantiate(w, "SkillButton");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "prefabs/SkillButton.json: object 'SkillButton(Clone)': field 'Probe.targets': no object 'Control Canvas/Jump' "
              "in the scene; the reference stays empty");
    EXPECT_EQ(get<Probe>(copy)->target.get(), hero);
    EXPECT_EQ(targets(get<Probe>(copy)), (std::vector<Object*>{hero, copy->Find("Icon"), nullptr}));
    EXPECT_TRUE(get<Watcher>(copy)->sawTarget);

    // Nothing to find: every scene reference stays empty, the copy is still whole.
    World empty;
    errors.clear();
    Object* lone = Prefabs::instantiate(empty, "SkillButton", Vector3{1, 2, 0}, Quaternion::identity());
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(errors.size(), 4u);  // target, two of targets, the watcher's
    EXPECT_EQ(lone->transform().position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(targets(get<Probe>(lone)), (std::vector<Object*>{nullptr, lone->Find("Icon"), nullptr}));
    EXPECT_FALSE(get<Watcher>(lone)->sawTarget);
}

}  // namespace
