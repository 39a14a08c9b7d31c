/*
 * Drives Animator components by hand in fixed 1/60 s steps and checks which state, frame and
 * sprite each step leaves behind. One group of tests registers a small graph from a string under a
 * name and points an animator at it, so no file is read. A second group feeds the parser broken
 * graphs and looks for the fault in the error text. The last group switches the asset root to the
 * shipped assets and replays the parameter writes of game components. The graph registry and the
 * asset root are reached through static calls, so fixtures put them back in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteIndex.h"

namespace {

using namespace rendertest;
using eng::Animator;
using eng::AnimatorGraph;

// Six of these steps make 0.1 s, which is one frame at the 10 fps used by the test graph, and
// twelve make the 0.2 s that its two-frame states last.
constexpr float kFrame = 1.0f / 60.0f;

// idle loops two frames; one parameter of each kind leads to its own state and back; "once" plays
// its two frames through and leaves by itself; "hurt" is reachable from anywhere.
const char* kGraph = R"({
  "version": 1,
  "parameters": [
    {"name": "b", "type": "bool"},
    {"name": "f", "type": "float", "default": 0},
    {"name": "i", "type": "int", "default": 0},
    {"name": "t", "type": "trigger"},
    {"name": "go", "type": "trigger"},
    {"name": "hit", "type": "bool"}
  ],
  "entry": "idle",
  "states": [
    {"name": "idle", "frames": ["idle_0", "idle_1"], "fps": 10, "loop": true},
    {"name": "boolState", "frames": ["b_0"]},
    {"name": "floatState", "frames": ["f_0"]},
    {"name": "intState", "frames": ["i_0"]},
    {"name": "trigState", "frames": ["t_0", "t_1"], "fps": 10, "loop": false},
    {"name": "once", "frames": ["once_0", "once_1"], "fps": 10, "loop": false},
    {"name": "hurt", "frames": ["hurt_0"]}
  ],
  "transitions": [
    {"from": "idle", "to": "boolState", "when": [["b", "==", true]]},
    {"from": "boolState", "to": "idle", "when": [["b", "!=", true]]},
    {"from": "idle", "to": "floatState", "when": [["f", ">", 0.5]]},
    {"from": "floatState", "to": "idle", "when": [["f", "<", 0.1]]},
    {"from": "idle", "to": "intState", "when": [["i", "==", 2]]},
    {"from": "intState", "to": "idle", "when": [["i", "!=", 2]]},
    {"from": "idle", "to": "trigState", "when": [["t"]]},
    {"from": "trigState", "to": "idle", "exitWhenFinished": true},
    {"from": "idle", "to": "once", "when": [["go"]]},
    {"from": "once", "to": "idle", "exitWhenFinished": true},
    {"from": "hurt", "to": "idle", "when": [["hit", "==", false]]},
    {"from": "any", "to": "hurt", "when": [["hit", "==", true]]}
  ]
})";

// Gives each test a fresh world with one object that carries a sprite renderer and an animator.
// Nothing steps the animator by itself here, so time passes only where a test calls step, run or
// LateUpdate.
class AnimatorFixture : public ::testing::Test {
protected:
    // The graph is defined before any animator names it. The controller is set only after
    // AddComponent, so the animator has to pick its graph up later, and several tests write
    // parameters before the first step.
    void SetUp() override {
        std::string error;
        auto g = AnimatorGraph::parse(kGraph, "test_graph", error);
        ASSERT_TRUE(g) << error;
        AnimatorGraph::define("test_graph", g);
        object = world.CreateObject("Thing");
        sprite = object->AddComponent<eng::SpriteRenderer>();
        anim = object->AddComponent<Animator>();
        anim->controller = "test_graph";
    }
    // Defining null under the same name takes the graph out of the shared registry, so a later
    // test cannot pick it up by accident.
    void TearDown() override { AnimatorGraph::define("test_graph", nullptr); }
    // The small margin keeps rounding in the summed floats from adding a step: run(0.1f) means six
    // steps, not seven. A time that is not a whole number of steps is rounded up, and zero runs
    // none.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += kFrame) anim->step(kFrame);
    }

    // Objects and components are created through this world, and the raw pointers below are never
    // deleted by the tests.
    eng::World world;
    eng::Object* object = nullptr;
    eng::SpriteRenderer* sprite = nullptr;
    Animator* anim = nullptr;
};

// One round trip out of idle and back. The set function makes a single transition ready, and undo
// makes the way back ready.
struct TransitionCase {
    const char* name;
    std::function<void(Animator&)> set;
    const char* enters;
    std::function<void(Animator&)> undo;  // null: leaves by itself
};
// GoogleTest finds this by argument lookup and prints the case name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }


// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base next
// to the one AnimatorFixture already has.
class AnimatorTransitionTest : public AnimatorFixture, public ::testing::WithParamInterface<TransitionCase> {};

// The timing has to suit the trigger case, which leaves by itself after 0.2 s. One step plus
// run(0.1f) is seven steps, about 0.117 s, so trigState is still showing; the fifteen steps of
// run(0.25f) then carry it past its end.
TEST_P(AnimatorTransitionTest, ParameterLeadsInAndBackOut) {
    const TransitionCase& c = GetParam();
    run(0.05f);
    ASSERT_EQ(anim->currentState(), "idle");
    c.set(*anim);
    anim->step(kFrame);
    EXPECT_EQ(anim->currentState(), c.enters);
    // The renderer must be given the new state's frame in the same step that enters it, not one
    // step later.
    EXPECT_EQ(sprite->sprite, anim->currentFrame());
    run(0.1f);
    EXPECT_EQ(anim->currentState(), c.enters) << "stays while nothing changes";
    // An empty std::function tests false, so the trigger case skips this and relies on
    // exitWhenFinished.
    if (c.undo) c.undo(*anim);
    run(0.25f);
    EXPECT_EQ(anim->currentState(), "idle");
}

// The float case enters above 0.5 and leaves below 0.1, so its undo value of 0.05 must clear the
// lower bound; 0.3 would leave it in floatState. The lambda at the end turns names into test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorTransitionTest,
    ::testing::Values(
        TransitionCase{"boolEquals", [](Animator& a) { a.SetBool("b", true); }, "boolState",
                       [](Animator& a) { a.SetBool("b", false); }},
        TransitionCase{"floatAbove", [](Animator& a) { a.SetFloat("f", 0.75f); }, "floatState",
                       [](Animator& a) { a.SetFloat("f", 0.05f); }},
        TransitionCase{"intEquals", [](Animator& a) { a.SetInteger("i", 2); }, "intState",
                       [](Animator& a) { a.SetInteger("i", 3); }},
        TransitionCase{"trigger", [](Animator& a) { a.SetTrigger("t"); }, "trigState", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorFixture, ThresholdsAreStrict) {
    // 0.5 is exact in binary, so this sits right on the threshold of the "greater than" condition
    // rather than near it.
    anim->SetFloat("f", 0.5f);
    anim->SetInteger("i", 1);
    run(0.1f);
    EXPECT_EQ(anim->currentState(), "idle");
    anim->SetFloat("f", 0.51f);
    anim->step(kFrame);
    EXPECT_EQ(anim->currentState(), "floatState");
    // As a float 0.1 is slightly above the decimal value, so it is not below the limit whether
    // that limit is held as float or double.
    anim->SetFloat("f", 0.1f);
    run(0.1f);
    EXPECT_EQ(anim->currentState(), "floatState") << "0.1 is not below 0.1";
}

TEST_F(AnimatorFixture, LoopingStateWrapsItsFrames) {
    // A step of zero enters the entry state and shows its first frame without using up any time.
    anim->step(0);
    EXPECT_EQ(sprite->sprite, "idle_0");
    // The sixth step lands on the 0.1 s boundary, so the frame has to change at the boundary
    // itself. Six more reach 0.2 s, where a two-frame loop is back at its start.
    run(0.1f);
    EXPECT_EQ(sprite->sprite, "idle_1");
    run(0.1f);
    EXPECT_EQ(sprite->sprite, "idle_0");
    run(1.0f);
    EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(AnimatorFixture, OnceStateHoldsItsLastFrameUntilFinishedThenExits) {
    // Only idle has a transition on "go", so the first step has to begin in the entry state and
    // follow the trigger at once.
    anim->SetTrigger("go");
    anim->step(kFrame);
    ASSERT_EQ(anim->currentState(), "once");
    EXPECT_EQ(sprite->sprite, "once_0");
    run(0.1f);
    EXPECT_EQ(sprite->sprite, "once_1");
    run(0.05f);
    EXPECT_EQ(anim->currentState(), "once") << "two frames at 10 fps last 0.2 s";
    // This brings the time in the state to at least 0.25 s, past its 0.2 s length. Staying in idle
    // afterwards also shows that "go" was used up on entry.
    run(0.1f);
    EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(AnimatorFixture, TriggerIsConsumedByOneTransitionOnly) {
    anim->SetTrigger("t");
    anim->step(kFrame);
    ASSERT_EQ(anim->currentState(), "trigState");
    run(0.3f);
    EXPECT_EQ(anim->currentState(), "idle");
    run(0.5f);
    EXPECT_EQ(anim->currentState(), "idle") << "the trigger does not fire twice";
    // A trigger that no transition could use yet stays set until one can, or until reset.
    anim->SetBool("b", true);
    // The step moves to boolState first, so that the trigger below is set where no transition
    // listens for it.
    anim->step(kFrame);
    anim->SetTrigger("t");
    run(0.1f);
    EXPECT_EQ(anim->currentState(), "boolState");
    anim->SetBool("b", false);
    // Three steps leave room for two hops: boolState to idle because b is false, then idle to
    // trigState on the waiting trigger.
    run(0.05f);
    EXPECT_EQ(anim->currentState(), "trigState");
    // Lets trigState run out, so the set and reset below happen in idle, where a trigger still set
    // would fire on the next step.
    run(0.3f);
    anim->SetTrigger("t");
    anim->ResetTrigger("t");
    run(0.1f);
    EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(AnimatorFixture, AnyStateTransitionWinsFromEveryStateAndDoesNotRestartItself) {
    for (const char* from : {"idle", "boolState", "once"}) {
        ASSERT_TRUE(anim->Play(from));
        // b is matched to the state being played so that its own exit is not ready: boolState
        // would leave for idle if b were false. That leaves "hit" as the condition that holds.
        anim->SetBool("b", std::string(from) == "boolState");
        anim->SetBool("hit", true);
        anim->step(kFrame);
        EXPECT_EQ(anim->currentState(), "hurt") << "from " << from;
        run(0.5f);
        EXPECT_EQ(anim->currentState(), "hurt");
        // If the transition from "any" fired again while already in hurt, each step would set the
        // state time back and it would never approach 0.5 s.
        EXPECT_GT(anim->stateTime(), 0.45f) << "held condition must not restart the state";
        anim->SetBool("hit", false);
        // b has to drop as well, or idle would move straight on to boolState after hurt ends.
        anim->SetBool("b", false);
        run(0.1f);
        EXPECT_EQ(anim->currentState(), "idle");
    }
}

TEST_F(AnimatorFixture, LateUpdateRunsOnScaledFrameTimeTimesSpeed) {
    eng::Engine::instance().runFrame(kFrame);  // the engine clock now reads one 1/60 s frame
    ASSERT_NEAR(eng::Time::deltaTime(), kFrame, 1e-6f);
    anim->step(0);
    // Speed zero must freeze the state however many frames pass: thirty calls add nothing.
    anim->speed = 0;
    for (int i = 0; i < 30; ++i) anim->LateUpdate();
    EXPECT_EQ(anim->stateTime(), 0.0f);
    EXPECT_EQ(sprite->sprite, "idle_0");
    // Three calls of 1/60 s at double speed add 0.1 s, which is just enough for the second idle
    // frame.
    anim->speed = 2;
    for (int i = 0; i < 3; ++i) anim->LateUpdate();
    EXPECT_NEAR(anim->stateTime(), 0.1f, 1e-4f);
    EXPECT_EQ(sprite->sprite, "idle_1");
}

TEST_F(AnimatorFixture, UnknownOrMistypedParametersAreIgnoredWithOneLogLine) {
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        anim->SetBool("isFlying", true);
        anim->SetFloat("b", 3.0f);
    }
    // Reading comes before the counts on purpose: an unknown name reads as false and must not add
    // a second log line either.
    EXPECT_FALSE(anim->GetBool("isFlying"));
    EXPECT_EQ(log.count("isFlying"), 1);
    EXPECT_EQ(log.count("'b' is a bool"), 1);
    anim->step(kFrame);
    EXPECT_EQ(anim->currentState(), "idle");
    // The float write must not be converted: 3.0 taken as true would have set b and sent idle to
    // boolState.
    EXPECT_FALSE(anim->GetBool("b"));
}

TEST_F(AnimatorFixture, DrivesANamedChildsSprite) {
    eng::Object* body = world.CreateObject("Body", object);
    auto* childSprite = body->AddComponent<eng::SpriteRenderer>();
    eng::Object* other = world.CreateObject("Other");
    // This object has a renderer of its own, so the log line expected below also shows that a
    // failed target does not fall back to it.
    other->AddComponent<eng::SpriteRenderer>();
    auto* a = other->AddComponent<Animator>();
    a->controller = "test_graph";
    a->target = "../Thing/Body";  // not a child path: finds nothing
    LogCapture log;
    a->step(kFrame);
    EXPECT_EQ(log.count("finds no SpriteRenderer"), 1);

    auto* b = object->AddComponent<Animator>();
    b->controller = "test_graph";
    b->target = "Body";
    b->SetBool("b", true);
    b->step(kFrame);
    EXPECT_EQ(childSprite->sprite, "b_0");
}

TEST_F(AnimatorFixture, ReEnablingRestartsFromEntryAndKeepsParameters) {
    anim->SetInteger("i", 2);
    anim->step(kFrame);
    ASSERT_EQ(anim->currentState(), "intState");
    // Turning the component off and on resets the state at once, before any step. The integer is
    // still 2, so the next step takes the same transition again.
    anim->setEnabled(false);
    anim->setEnabled(true);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_EQ(anim->GetInteger("i"), 2);
    anim->step(kFrame);
    EXPECT_EQ(anim->currentState(), "intState");
}

// The message is only a part of the expected error text, so wording around it may change without
// breaking the case.
struct BadGraphCase {
    const char* name;
    std::string json;
    const char* message;
};
void PrintTo(const BadGraphCase& c, std::ostream* os) { *os << c.name; }


class AnimatorGraphErrorTest : public ::testing::TestWithParam<BadGraphCase> {};

TEST_P(AnimatorGraphErrorTest, NamesTheFault) {
    std::string error;
    EXPECT_EQ(AnimatorGraph::parse(GetParam().json, "bad", error), nullptr);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Closes the states array but not the object around it, so each case can append transitions or
// just the final brace.
const std::string kState = R"("states": [{"name": "a", "frames": ["x"]}, {"name": "b"}])";

// Each graph is meant to be wrong in one place: the unknown target, for example, has
// exitWhenFinished so that it does not fail for lacking a condition. Transitions are counted from
// 1 in messages.
INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorGraphErrorTest,
    ::testing::Values(
        BadGraphCase{"notJson", "{", "not valid JSON"},
        BadGraphCase{"version", R"({"version": 2, )" + kState + "}", "field 'version'"},
        BadGraphCase{"noStates", R"({"version": 1, "states": []})", "field 'states'"},
        BadGraphCase{"badFps", R"({"version": 1, "states": [{"name": "a", "fps": 0}]})", "state 'a': field 'fps'"},
        BadGraphCase{"unknownTarget", R"({"version": 1, )" + kState + R"(, "transitions": [{"from": "a", "to": "c", "exitWhenFinished": true}]})",
                     "transition 1: field 'to': no state called 'c'"},
        BadGraphCase{"undeclaredParam", R"({"version": 1, )" + kState + R"(, "transitions": [{"from": "a", "to": "b", "when": [["run", "==", true]]}]})",
                     "parameter 'run' is not declared"},
        BadGraphCase{"floatEquality", R"({"version": 1, "parameters": [{"name": "s", "type": "float"}], )" + kState +
                                          R"(, "transitions": [{"from": "a", "to": "b", "when": [["s", "==", 1]]}]})",
                     "float 's' compares with > or <"},
        BadGraphCase{"boolOrdered", R"({"version": 1, "parameters": [{"name": "s", "type": "bool"}], )" + kState +
                                        R"(, "transitions": [{"from": "a", "to": "b", "when": [["s", ">", true]]}]})",
                     "bool 's' compares with == or !="},
        BadGraphCase{"alwaysFires", R"({"version": 1, )" + kState + R"(, "transitions": [{"from": "a", "to": "b"}]})",
                     "needs a condition or exitWhenFinished"},
        BadGraphCase{"badType", R"({"version": 1, "parameters": [{"name": "s", "type": "double"}], )" + kState + "}",
                     "parameter 's': field 'type'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The second load must fail without logging again. The name should stay unique to this test, since
// a report made earlier in the same process could use up the single line.
TEST(AnimatorGraph, BrokenFileIsReportedOnceWithItsPath) {
    LogCapture log;
    eng::RenderAssets::setRoot(fixtureRoot());
    EXPECT_EQ(AnimatorGraph::load("no_such_graph"), nullptr);
    EXPECT_EQ(AnimatorGraph::load("no_such_graph"), nullptr);
    EXPECT_EQ(log.count("anim/no_such_graph.json"), 1);
}

// The graphs under assets/anim: they load, name real sprites, declare what the game writes, and play right.
class ShippedGraphTest : public ::testing::Test {
protected:
    // The asset root is shared by the whole process, so TearDown must return it to the fixtures
    // that other tests expect.
    void SetUp() override { eng::RenderAssets::setRoot(PIMBO_ASSET_DIR); }
    void TearDown() override { eng::RenderAssets::setRoot(fixtureRoot()); }
};

// Every graph in assets/anim loads and names only sprites of the real index.
TEST_F(ShippedGraphTest, EveryShippedGraphLoadsAndNamesOnlyExistingSprites) {
    const eng::SpriteIndex& index = eng::SpriteIndex::shared();
    ASSERT_GT(index.size(), 0u);
    int graphs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PIMBO_ASSET_DIR) + "/anim")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        // A new capture for each graph makes the first line shown on failure belong to that graph.
        LogCapture log;
        auto g = AnimatorGraph::load(name);
        ASSERT_TRUE(g) << name << ": " << (log.lines.empty() ? "" : log.lines.front());
        for (const auto& st : g->states()) {
            // Without this check a state with no frames would pass, because the loop below would
            // have nothing to look up.
            EXPECT_FALSE(st.frames.empty()) << name << ": " << st.name;
            for (const auto& f : st.frames) EXPECT_NE(index.find(f), nullptr) << name << ": " << st.name << ": " << f;
        }
        ++graphs;
    }
    // An empty directory would otherwise pass without checking anything.
    EXPECT_GE(graphs, 1);
}

// The parameters the game's components write, by graph: a name missing here would be ignored.
TEST_F(ShippedGraphTest, GraphsDeclareTheParametersTheGameWrites) {
    using T = eng::AnimParamType;
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, T>>>> want{
        {"hero", {{"speed", T::Float}, {"isJump", T::Bool}, {"isCling", T::Bool}, {"isFire", T::Bool}, {"isBleed", T::Bool}}},
        {"hero_boots", {{"speed", T::Float}, {"isJump", T::Bool}, {"isCling", T::Bool}}},
        {"mushroom", {{"isDie", T::Bool}}},
        {"bule_mushroom", {{"isDie", T::Bool}}},
        {"roller", {{"isNormal", T::Bool}, {"isStartSpecial", T::Bool}, {"isInSpecial", T::Bool}, {"isDie", T::Bool}}},
        {"bat", {{"isDie", T::Bool}}}};
    for (const auto& [graph, params] : want) {
        auto g = AnimatorGraph::load(graph);
        ASSERT_TRUE(g) << graph;
        for (const auto& [name, type] : params) {
            const int i = g->paramIndex(name);
            // A missing name gives a negative index, so the test stops here before using it to
            // index the parameter list.
            ASSERT_GE(i, 0) << graph << ": " << name;
            EXPECT_EQ(g->params()[i].type, type) << graph << ": " << name;
        }
    }
    // Every kind of hero frame has a state that shows it.
    std::set<std::string> used;
    for (const auto& st : AnimatorGraph::load("hero")->states())
        for (const auto& f : st.frames) used.insert(f.substr(0, f.rfind('_')));
    // A kind is the frame name up to its last underscore, so "hero_run_3" counts as "hero_run".
    for (const char* kind : {"hero_idle", "hero_run", "hero_jump", "hero_fall", "hero_cling", "hero_fire", "hero_hurt", "hero_die"})
        EXPECT_TRUE(used.count(kind)) << kind << " frames unused";
}

TEST_F(ShippedGraphTest, RollerCurlsRollsAndUncurlsWithItsPhaseFlags) {
    eng::World world;
    eng::Object* roller = world.CreateObject("Roller");
    roller->AddComponent<eng::SpriteRenderer>();
    auto* a = roller->AddComponent<Animator>();
    a->controller = "roller";
    a->step(kFrame);
    EXPECT_EQ(a->currentState(), "walk");
    // The roll routine's three steps, as RollEnemyControl writes them.
    a->SetBool("isNormal", false);
    // Flags changed between two steps are seen together, so the animator never acts on a
    // half-written phase.
    a->SetBool("isStartSpecial", true);
    a->SetBool("isInSpecial", false);
    a->step(kFrame);
    EXPECT_EQ(a->currentState(), "curl");
    a->SetBool("isStartSpecial", false);
    a->SetBool("isInSpecial", true);
    a->step(kFrame);
    EXPECT_EQ(a->currentState(), "roll");
    // The same flags as before the roll lead back to curl, so curl has two ways out: roll when
    // isInSpecial rises, walk when isNormal does.
    a->SetBool("isStartSpecial", true);
    a->SetBool("isInSpecial", false);
    a->step(kFrame);
    EXPECT_EQ(a->currentState(), "curl");
    a->SetBool("isNormal", true);
    a->SetBool("isStartSpecial", false);
    a->step(kFrame);
    EXPECT_EQ(a->currentState(), "walk");
    a->SetBool("isDie", true);
    a->step(kFrame);
    EXPECT_EQ(a->currentState(), "die");
}

TEST_F(ShippedGraphTest, FollowsTheHeroThroughALevel) {
    eng::World world;
    eng::Object* hero = world.CreateObject("Player");
    auto* sprite = hero->AddComponent<eng::SpriteRenderer>();
    auto* a = hero->AddComponent<Animator>();
    a->controller = "hero";
    auto frames = [&](float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += kFrame) a->step(kFrame);
    };
    // PlayerController's view of a grounded hero: "isJump" is true while a probe touches ground.
    a->SetBool("isJump", true);
    frames(0.1f);
    EXPECT_EQ(a->currentState(), "idle");
    a->SetFloat("speed", 5);
    frames(0.1f);
    EXPECT_EQ(a->currentState(), "run");
    a->SetBool("isJump", false);
    // Passing one frame length runs exactly one step, so the change has to happen immediately.
    frames(kFrame);
    EXPECT_EQ(a->currentState(), "jump");
    frames(0.6f);
    EXPECT_EQ(a->currentState(), "fall");
    a->SetBool("isJump", true);
    // Speed is still 5 and the ground flag is up again, yet fall must go to cling within a single
    // step.
    a->SetBool("isCling", true);
    frames(kFrame);
    EXPECT_EQ(a->currentState(), "cling");
    a->SetBool("isCling", false);
    // Speed is cleared together with the cling flag, so the hero settles in idle rather than run.
    a->SetFloat("speed", 0);
    frames(0.1f);
    EXPECT_EQ(a->currentState(), "idle");
    a->SetBool("isFire", true);
    frames(kFrame);
    EXPECT_EQ(a->currentState(), "fire");
    a->SetBool("isFire", false);
    frames(0.1f);
    EXPECT_EQ(a->currentState(), "idle");
    // A hit: hurt for as long as the hurt flag is up (0.4 s), then back.
    a->SetBool("isBleed", true);
    frames(kFrame);
    EXPECT_EQ(a->currentState(), "hurt");
    frames(0.4f);
    a->SetBool("isBleed", false);
    frames(0.1f);
    EXPECT_EQ(a->currentState(), "idle");
    // Death keeps the flag up: the hurt frame gives way to the die frame.
    a->SetBool("isBleed", true);
    // The flag stays up well beyond the 0.4 s of an ordinary hit, and that duration is what
    // separates dying from being hurt.
    frames(1.0f);
    EXPECT_EQ(a->currentState(), "die");
    // Searching backwards from position 0 can only match at the start, so this accepts every frame
    // whose name begins with "hero_die".
    EXPECT_EQ(sprite->sprite.rfind("hero_die", 0), 0u);
    a->SetBool("isBleed", false);  // respawn
    frames(0.1f);
    EXPECT_EQ(a->currentState(), "idle");
}

}  // namespace
