/*
 * Tests when the engine calls a component's methods and what the world's lookups return as objects
 * come and go. Most tests begin with a fresh world, attach Recorder components that write lines
 * such as "A.Update" to a shared journal, run some frames and compare the journal with the
 * expected order. Because the journal is shared, a test clears it after the setup when it wants to
 * see later calls alone. The rest deal with copying templates, unloading a scene, calling methods
 * by name, and finding objects by name, path, tag or type.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CoreTestSupport.h"

using namespace eng;
using coretest::frames;
using coretest::journal;
using coretest::Recorder;

namespace {

// Picks the journal lines that end in a suffix. The leading dot matters: ".Update" matches
// "A.Update" but not "A.LateUpdate". The length is tested first because the unsigned subtraction
// would wrap for a line shorter than the suffix.
std::vector<std::string> only(const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& e : journal())
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
    return out;
}

}  // namespace

TEST(Lifecycle, AwakeAtCreationStartBeforeFirstUpdateThenPhasesInCreationOrder) {
    World& w = coretest::freshWorld();
    w.CreateObject("A")->AddComponent<Recorder>();
    w.CreateObject("B")->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, so A has finished both before B exists.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    journal().clear();

    // 0.02 s frames: exactly one fixed step each. The step comes first in the frame, but a
    // component gets FixedUpdate only once it has started.
    Engine::instance().runFrame(0.02);
    // Each phase finishes for both objects before the next one begins, so A.Update is followed by
    // B.Update and not by A.LateUpdate.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                                   "B.LateUpdate"}));
    journal().clear();
    Engine::instance().runFrame(0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                                   "A.LateUpdate", "B.LateUpdate"}));
    journal().clear();
    frames(3);
    EXPECT_TRUE(only(".Start").empty());
    // Two components over three frames give six updates.
    EXPECT_EQ(only(".Update").size(), 6u);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    World& w = coretest::freshWorld();
    w.CreateObject("A")->AddComponent<Recorder>();
    frames(1);
    journal().clear();
    // Late joins between two frames while A has already started. The next frame must start it
    // before A's update, and still update it after A, the older object.
    w.CreateObject("Late")->AddComponent<Recorder>();
    frames(1);
    auto& j = journal();
    // A line that is not in the journal gets the position past its end, so a missing "Late.Start"
    // fails the first comparison.
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(pos("Late.Start"), pos("A.Update"));
    EXPECT_LT(pos("A.Update"), pos("Late.Update"));
}

TEST(Lifecycle, InactiveObjectsGetNoCallbacksAndStartRunsOnce) {
    World& w = coretest::freshWorld();
    Object* parent = w.CreateObject("P");
    Object* child = w.CreateObject("C", parent);
    child->AddComponent<Recorder>();
    // Lets the child start now, so that the check after reactivation can show that Start does not
    // run again.
    frames(1);
    // Switching off the parent disables the child at once, before another frame runs. The child's
    // own flag stays on, which is how it comes back when the parent does.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal().back(), "C.OnDisable");
    journal().clear();
    frames(5);
    EXPECT_TRUE(journal().empty());
    // The plain lookup passes over inactive objects. The other one still finds the child by its
    // path.
    EXPECT_EQ(w.Find("C"), nullptr);
    EXPECT_EQ(w.FindIncludingInactive("P/C"), child);

    parent->SetActive(true);
    frames(1);
    EXPECT_EQ(journal().front(), "C.OnEnable");
    EXPECT_TRUE(only(".Start").empty());
    EXPECT_EQ(only(".Update").size(), 1u);
}

TEST(Lifecycle, ObjectCreatedInactiveAwakesOnFirstActivation) {
    World& w = coretest::freshWorld();
    Object* o = w.CreateObject("Sleeper");
    // Must come before AddComponent, since adding a component to an active object would wake it on
    // the spot.
    o->SetActive(false);
    o->AddComponent<Recorder>();
    EXPECT_TRUE(journal().empty());
    frames(2);
    EXPECT_TRUE(journal().empty());
    o->SetActive(true);
    frames(1);
    // The first activation makes up for the calls that were held back, in the usual order, and the
    // frame then starts and updates the component.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Sleeper.Awake", "Sleeper.OnEnable", "Sleeper.Start",
                                                   "Sleeper.Update", "Sleeper.LateUpdate"}));
}

TEST(Lifecycle, DestroyNowRemovesAtEndOfFrameAndDelayedDestroyWaitsScaledTime) {
    World& w = coretest::freshWorld();
    Object* now = w.CreateObject("Now");
    now->AddComponent<Recorder>();
    Object* later = w.CreateObject("Later");
    later->AddComponent<Recorder>();
    frames(1);

    w.Destroy(now);
    w.Destroy(later, 0.5f);
    // Still there for the rest of the frame, but no longer found.
    EXPECT_EQ(w.Find("Now"), nullptr);
    EXPECT_NE(w.Find("Later"), nullptr);
    // OnDestroy runs once, by the end of the frame in which the removal takes effect.
    frames(1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Now.OnDestroy"), 1);

    Time::setTimeScale(0);
    frames(120);
    EXPECT_NE(w.Find("Later"), nullptr) << "a delayed destroy must not elapse while time is frozen";
    Time::setTimeScale(1);
    // Together with the single frame above this makes 29 frames of running time, and the object is
    // still there. Two more remove it, so the half second ends within those two. The 120 frozen
    // frames do not count.
    frames(28);
    EXPECT_NE(w.Find("Later"), nullptr);
    frames(2);
    EXPECT_EQ(w.Find("Later"), nullptr);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Later.OnDestroy"), 1);
}

TEST(Lifecycle, InstantiateCopiesTreeWithCloneSuffixRemapsInnerReferencesAndAwakesAfterCopy) {
    World& w = coretest::freshWorld();
    Object* tpl = w.CreateTemplate("Coin");
    Object* tplChild = w.CreateTemplate("Sparkle", tpl);
    auto* r = tpl->AddComponent<Recorder>();
    r->hp = 7;
    r->label = "gold";
    // One reference points inside the template's tree and the other, set on the child, points
    // outside it. Copying has to treat them differently.
    r->buddy = Ref<Object>(tplChild);
    Object* outside = w.CreateObject("Outside");
    tplChild->AddComponent<Recorder>()->buddy = Ref<Object>(outside);
    EXPECT_TRUE(journal().empty()) << "templates never wake";
    frames(2);
    EXPECT_TRUE(journal().empty()) << "templates never update";
    EXPECT_EQ(w.Find("Coin"), nullptr);

    Object* copy = w.Instantiate(*tpl, Vector3{3, 4, 0}, Quaternion::identity());
    EXPECT_EQ(copy->name(), "Coin(Clone)");
    ASSERT_EQ(copy->children().size(), 1u);
    EXPECT_EQ(copy->children()[0]->name(), "Sparkle");
    auto* cr = copy->GetComponent<Recorder>();
    EXPECT_EQ(cr->hp, 7);
    EXPECT_EQ(cr->label, "gold");
    EXPECT_EQ(cr->buddy.get(), copy->children()[0]) << "a reference inside the tree points to the copy";
    // A reference that leaves the tree is kept as it is, so the copy and the template share the
    // outside object.
    EXPECT_EQ(copy->children()[0]->GetComponent<Recorder>()->buddy.get(), outside);
    EXPECT_EQ(copy->transform().position(), (Vector3{3, 4, 0}));
    // The whole tree is copied before the first Awake, and the parent wakes before the child. Just
    // the root gets the "(Clone)" suffix.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Coin(Clone).Awake", "Coin(Clone).OnEnable", "Sparkle.Awake",
                                                   "Sparkle.OnEnable"}));
    EXPECT_EQ(w.Find("Coin(Clone)/Sparkle"), copy->children()[0]);
}

TEST(Lifecycle, KeptObjectsSurviveSceneUnloadOthersAreDestroyed) {
    World& w = coretest::freshWorld();
    Object* keep = w.CreateObject("Audio");
    // Only the parent is marked as kept; the child survives because it belongs to it.
    w.CreateObject("Music", keep);
    w.DontDestroyOnLoad(keep);
    w.CreateObject("Level stuff")->AddComponent<Recorder>();
    w.unloadScene();
    EXPECT_EQ(w.Find("Level stuff"), nullptr);
    EXPECT_EQ(w.Find("Audio/Music")->parent(), keep);
    EXPECT_EQ(journal().back(), "Level stuff.OnDestroy");
}

TEST(Lifecycle, LookupsByNamePathTagAndType) {
    World& w = coretest::freshWorld();
    Object* canvas = w.CreateObject("Control Canvas");
    Object* menu = w.CreateObject("Continue Menu", canvas);
    Object* use = w.CreateObject("UseCoin", menu);
    Object* hero = w.CreateObject("Player");
    hero->setTag("Player");
    hero->AddComponent<Recorder>();
    Object* e1 = w.CreateObject("E1");
    Object* e2 = w.CreateObject("E2");
    e1->setTag("Enemy");
    e2->setTag("Enemy");

    EXPECT_EQ(w.Find("Control Canvas/Continue Menu/UseCoin"), use);
    // A bare name also finds an object deep in the tree, without its path.
    EXPECT_EQ(w.Find("UseCoin"), use);
    // A path given to an object starts at its children, so the object's own name is left out.
    EXPECT_EQ(canvas->Find("Continue Menu/UseCoin"), use);
    EXPECT_EQ(use->path(), "Control Canvas/Continue Menu/UseCoin");
    EXPECT_EQ(w.Find("Control Canvas/Nope"), nullptr);
    EXPECT_EQ(w.FindWithTag("Player"), hero);
    EXPECT_EQ(w.FindGameObjectsWithTag("Enemy"), (std::vector<Object*>{e1, e2}));
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), hero->GetComponent<Recorder>());
    // Switching off the middle of the path is enough to hide the leaf below it.
    menu->SetActive(false);
    EXPECT_EQ(w.Find("Control Canvas/Continue Menu/UseCoin"), nullptr);
    EXPECT_EQ(w.FindIncludingInactive("Control Canvas/Continue Menu/UseCoin"), use);
}

TEST(Lifecycle, MethodsCallableByNameWithTextArguments) {
    World& w = coretest::freshWorld();
    auto* r = w.CreateObject("R")->AddComponent<Recorder>();
    // Drops the lines written when the component was added, so that the calls by name stand alone.
    journal().clear();
    EXPECT_TRUE(r->CallMethod("Ping"));
    EXPECT_TRUE(r->CallMethod("Say", "你好"));
    // An unknown name is reported by the return value, and the journal shows that nothing ran.
    EXPECT_FALSE(r->CallMethod("Nothing"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"R.Ping", "R.Say:你好"}));
}

namespace {

// Two classes of one family, so a lookup by the base must look through both.
class Walker : public eng::Component {
    ENG_COMPONENT(Walker)
};
class Roller : public Walker {
    ENG_COMPONENT(Roller)
};

}  // namespace

// The bodies are empty because neither class has fields or methods to reach by name; the tests
// need the types alone.
ENG_REGISTER(Walker) {}
ENG_REGISTER(Roller) {}

// Lookups answer from the objects of that name, tag or class alone; they must still see the
// world as it is after renames, retags, late components, copies and removals.
TEST(Lifecycle, LookupsFollowRenamesRetagsLateComponentsAndRemovals) {
    World& w = coretest::freshWorld();
    Object* a = w.CreateObject("A");
    Object* b = w.CreateObject("B");
    Roller* rollerB = b->AddComponent<Roller>();
    // A component added later to an older object still comes first in creation order.
    Walker* walkerA = a->AddComponent<Walker>();
    EXPECT_EQ(w.FindObjectOfType<Walker>(), walkerA);
    EXPECT_EQ(w.FindObjectsOfType<Walker>(), (std::vector<Walker*>{walkerA, rollerB}));
    EXPECT_EQ(w.FindObjectOfType<Roller>(), rollerB);

    a->setName("Renamed");
    // The old name has to stop matching as soon as the new one is set.
    EXPECT_EQ(w.Find("A"), nullptr);
    EXPECT_EQ(w.Find("Renamed"), a);
    b->setTag("Enemy");
    EXPECT_EQ(w.FindWithTag("Enemy"), b);
    b->setTag("Bleed");
    EXPECT_EQ(w.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(w.FindWithTag("Bleed"), b);

    // Templates are never found; their copies are, with the template's tag.
    Object* tmpl = w.CreateTemplate("Coin");
    tmpl->setTag("Pickup");
    tmpl->AddComponent<Walker>();
    EXPECT_EQ(w.Find("Coin"), nullptr);
    Object* copy = w.Instantiate(*tmpl);
    EXPECT_EQ(w.FindWithTag("Pickup"), copy);
    // Three are walkerA, rollerB and the one on the copy. The template's own Walker is not
    // counted.
    EXPECT_EQ(w.FindObjectsOfType<Walker>().size(), 3u);

    a->SetActive(false);
    EXPECT_EQ(w.FindObjectOfType<Walker>(), rollerB);
    // Passing true brings inactive objects back into the search, and creation order puts walkerA
    // first again.
    EXPECT_EQ(w.FindObjectOfType<Walker>(true), walkerA);
    w.Destroy(b);
    EXPECT_EQ(w.FindWithTag("Bleed"), nullptr) << "gone as soon as it is marked";
    frames(1);
    EXPECT_EQ(w.FindObjectOfType<Roller>(), nullptr);
    // B is gone and A is inactive, so the copy's component is the first one left to find.
    EXPECT_EQ(w.FindObjectOfType<Walker>(), copy->GetComponent<Walker>());
    // A class whose last component went comes back when a new one appears.
    Roller* again = w.CreateObject("C")->AddComponent<Roller>();
    EXPECT_EQ(w.FindObjectOfType<Roller>(), again);
    // Destroys the component alone, not the object that holds it.
    w.Destroy(copy->GetComponent<Walker>());
    frames(1);
    EXPECT_EQ(w.FindObjectsOfType<Walker>(true), (std::vector<Walker*>{walkerA, again}));
}
