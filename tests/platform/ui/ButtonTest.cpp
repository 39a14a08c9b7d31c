/*
 * Tests how pointer input becomes down, up and click events on UI buttons. A Hud builds a canvas
 * with three buttons whose handlers write to a log; a test feeds it lists of pointers, one list
 * per frame, and compares the whole log, so missing, extra and misordered events all fail. Further
 * tests cover which object gets a press, the tint for each state, presses by object path, and
 * calls bound as data, which reach a ClickProbe by method name. The order within a list of calls
 * and within the log matters throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace uitest {

// Stands in for a game component whose operations scene data binds to buttons.
class ClickProbe : public eng::Component {
    ENG_COMPONENT(ClickProbe)
public:
    std::vector<std::string> calls;
    void Down() { calls.push_back("Down"); }
    void Up() { calls.push_back("Up"); }
    // Takes an int while a binding carries its argument as text, so a recorded "Add 3" also shows
    // that the text was converted.
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
};
// Bindings look methods up by these strings, so a method left out here could not be reached from a
// call list.
ENG_REGISTER(ClickProbe) {
    t.method("Down", &ClickProbe::Down);
    t.method("Up", &ClickProbe::Up);
    t.method("Add", &ClickProbe::Add);
}

}  // namespace uitest

namespace {

using eng::Button;
using eng::Object;
using eng::Pointer;
using eng::Vector2;
using uitest::pointer;

// A 1920 x 1080 HUD with three on-screen controls along the bottom; every event is logged by name.
struct Hud {
    uitest::UiScene scene{1920, 1080};
    std::vector<std::string> log;

    Button* button(const std::string& name, Object* parent, Vector2 pos, Vector2 size = {200, 200}) {
        Object* o = scene.centred(name, parent, pos, size);
        o->AddComponent<eng::Image>();
        auto* b = o->AddComponent<Button>();
        // The handlers keep the Hud's address, so a Hud must not be copied or moved once it has
        // buttons. The name is captured by value because the parameter is gone when they run.
        b->addOnPointerDown([this, name] { log.push_back(name + " down"); });
        b->addOnPointerUp([this, name] { log.push_back(name + " up"); });
        b->addOnClick([this, name] { log.push_back(name + " click"); });
        return b;
    }
    Hud() {
        // Canvas positions count from the centre with y up, screen positions from the top left
        // with y down: 960 - 600 = 360 and 540 + 300 = 840.
        button("Left", nullptr, {-600, -300});   // screen centre (360, 840)
        button("Right", nullptr, {-300, -300});  // (660, 840)
        button("Jump", nullptr, {600, -300});    // (1560, 840)
    }
    // The list is the full set of pointers for that frame. One that was held and is missing from
    // the next list counts as lost, so a finger that is still down has to be listed again.
    void frame(const std::vector<Pointer>& ps) { scene.ui().processPointers(ps); }
    // The result of Find is used unchecked, so the path must name an existing object. Nested ones
    // are written with their parent, as in "Under/Child".
    Button* get(const std::string& path) { return scene.world.Find("Control Canvas/" + path)->GetComponent<Button>(); }
};

// The first three are button centres. The 200 px buttons span y from 740 to 940, so kEmpty at y =
// 300 misses them.
const Vector2 kLeft{360, 840}, kRight{660, 840}, kJump{1560, 840}, kEmpty{960, 300};

// down is the state at the end of the frame, while pressed and released mark changes during it. A
// tap that fits in one frame is therefore down = false with both others true.
Pointer at(int id, Vector2 p, bool down, bool pressed, bool released, bool cancelled = false) {
    return pointer(id, p.x, p.y, down, pressed, released, cancelled);
}

TEST(Button, OneFingerHoldsRunRightWhileAnotherTapsJump) {
    Hud hud;
    hud.frame({at(0, kRight, true, true, false)});
    EXPECT_EQ(hud.log, (std::vector<std::string>{"Right down"}));
    EXPECT_TRUE(hud.get("Right")->pressed());

    // The run finger is repeated next to the new one; each id keeps its own press, so the tap on
    // Jump leaves Right held.
    hud.frame({at(0, kRight, true, false, false), at(1, kJump, true, true, false)});
    hud.frame({at(0, kRight, true, false, false), at(1, kJump, false, false, true)});
    EXPECT_EQ(hud.log, (std::vector<std::string>{"Right down", "Jump down", "Jump up", "Jump click"}));
    EXPECT_TRUE(hud.get("Right")->pressed()) << "the first finger still holds it";
    EXPECT_FALSE(hud.get("Jump")->pressed());

    // The jump finger's id is gone the frame after; the run finger lifts later.
    hud.frame({at(0, kRight, true, false, false)});
    // Lifted while still over Right, so a click follows the up.
    hud.frame({at(0, kRight, false, false, true)});
    EXPECT_EQ(hud.log, (std::vector<std::string>{"Right down", "Jump down", "Jump up", "Jump click", "Right up", "Right click"}));
    EXPECT_FALSE(hud.get("Right")->pressed());
}

// One row of the table below: the pointer lists to feed in order and the exact log they must
// leave.
struct Sequence {
    const char* name;
    std::vector<std::vector<Pointer>> frames;
    std::vector<std::string> log;
};

// A click needs press and lift over the same button; what happens between does not matter, so
// sliding off and back still clicks. Sliding away, cancelling or losing the pointer ends with an
// up alone. In the last row the first finger never lifts, so the log has two downs but a single up
// and click, both from the second finger.
TEST(Button, DownUpAndClickFollowWhereThePointerGoesAndHowItEnds) {
    const Sequence cases[] = {
        {"tap over two frames", {{at(0, kJump, true, true, false)}, {at(0, kJump, false, false, true)}}, {"Jump down", "Jump up", "Jump click"}},
        {"tap within one frame", {{at(0, kJump, false, true, true)}}, {"Jump down", "Jump up", "Jump click"}},
        {"mouse click", {{at(Pointer::kMouseId, kJump, true, true, false)}, {at(Pointer::kMouseId, kJump, false, false, true)}},
         {"Jump down", "Jump up", "Jump click"}},
        {"slides off before lifting",
         {{at(0, kJump, true, true, false)}, {at(0, kEmpty, true, false, false)}, {at(0, kEmpty, false, false, true)}},
         {"Jump down", "Jump up"}},
        {"slides off and back",
         {{at(0, kJump, true, true, false)}, {at(0, kEmpty, true, false, false)}, {at(0, kJump, false, false, true)}},
         {"Jump down", "Jump up", "Jump click"}},
        {"slides onto another button", {{at(0, kLeft, true, true, false)}, {at(0, kRight, false, false, true)}}, {"Left down", "Left up"}},
        {"cancelled by focus loss", {{at(0, kJump, true, true, false)}, {at(0, kJump, false, false, true, true)}}, {"Jump down", "Jump up"}},
        {"lost without a release", {{at(0, kJump, true, true, false)}, {}}, {"Jump down", "Jump up"}},
        {"pressed elsewhere, lifted over it", {{at(0, kEmpty, true, true, false)}, {at(0, kJump, false, false, true)}}, {}},
        {"held, then pressed again by a new finger",
         {{at(0, kJump, true, true, false)}, {at(0, kJump, true, false, false), at(1, kJump, false, true, true)}},
         {"Jump down", "Jump down", "Jump up", "Jump click"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Hud per row, because a pointer still held at the end of one would otherwise
        // carry into the next.
        Hud hud;
        for (const auto& f : c.frames) hud.frame(f);
        EXPECT_EQ(hud.log, c.log);
    }
}

struct Overlap {
    const char* name;
    std::function<void(Hud&)> build;  // adds things over "Under" at the screen centre
    const char* expected;             // handler that gets the press ("" for none)
};

// Each row puts something over a 400 px button at the screen centre, then asks twice who gets a
// press there: by query through handlerAt and by a real tap. The two answers have to agree.
TEST(Button, OnlyTheTopmostRaycastTargetUnderAPointerGetsIt) {
    const Overlap cases[] = {
        {"later sibling is on top", [](Hud& h) { h.button("Over", nullptr, {50, 0}); }, "Over"},
        {"child is on top of its parent",
         [](Hud& h) { h.button("Child", h.scene.world.Find("Control Canvas/Under"), {0, 0}, {50, 50}); }, "Under/Child"},
        {"a panel without handlers blocks",
         [](Hud& h) { h.scene.centred("Panel", nullptr, {0, 0}, {600, 600})->AddComponent<eng::Image>(); }, ""},
        {"a panel that is no raycast target lets it through",
         [](Hud& h) { h.scene.centred("Panel", nullptr, {0, 0}, {600, 600})->AddComponent<eng::Image>()->raycastTarget = false; },
         "Under"},
        {"an inactive panel lets it through",
         [](Hud& h) {
             // It has the same size and Image as the blocking panel above, so being inactive is
             // the one thing that lets the press through.
             Object* p = h.scene.centred("Panel", nullptr, {0, 0}, {600, 600});
             p->AddComponent<eng::Image>();
             p->SetActive(false);
         },
         "Under"},
        {"a button's label passes to the button",
         [](Hud& h) {
             // The label is hit first but has no handler, so the press climbs to its parent,
             // Under. The blocking panel differs in that none of its parents handles pointers.
             Object* label = h.scene.centred("Label", h.scene.world.Find("Control Canvas/Under"), {0, 0}, {150, 80});
             label->AddComponent<eng::Text>()->text = "开始";
         },
         "Under"},
        {"a higher canvas wins over a later one",
         [](Hud& h) {
             // The low canvas is created later and would win on creation order alone; sorting
             // order 2 against 1 has to decide first.
             h.scene.canvas->sortingOrder = 2;
             Object* other = h.scene.world.CreateObject("Low Canvas");
             other->AddComponent<eng::Canvas>()->sortingOrder = 1;
             // This button gets no logging handlers, so if it took the tap by mistake the log
             // would stay empty and the check would fail.
             Object* b = h.scene.centred("Low", other, {0, 0}, {400, 400});
             b->AddComponent<eng::Image>();
             b->AddComponent<Button>();
         },
         "Under"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hud hud;
        hud.button("Under", nullptr, {0, 0}, {400, 400});
        c.build(hud);
        // Null means that nobody handles a press at this point, which the table writes as an empty
        // string.
        Object* got = hud.scene.ui().handlerAt({960, 540});
        const std::string path = got ? got->path() : "";
        EXPECT_EQ(path, std::string(c.expected).empty() ? "" : "Control Canvas/" + std::string(c.expected));
        hud.frame({at(0, {960, 540}, false, true, true)});
        // Handlers log the bare name, so "Under/Child" becomes "Child". Without a slash rfind
        // gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        const std::string lastName = std::string(c.expected).substr(std::string(c.expected).rfind('/') + 1);
        if (std::string(c.expected).empty()) EXPECT_TRUE(hud.log.empty());
        else EXPECT_EQ(hud.log, (std::vector<std::string>{lastName + " down", lastName + " up", lastName + " click"}));
    }
}

TEST(Button, NotInteractableRunsNothingButStillCoversWhatIsUnder) {
    Hud hud;
    Button* under = hud.button("Under", nullptr, {0, 0}, {400, 400});
    Button* over = hud.button("Over", nullptr, {0, 0}, {200, 200});
    // The button still takes the hit at the centre and swallows it, so Under must not hear of it.
    over->interactable = false;
    hud.frame({at(0, {960, 540}, false, true, true)});
    EXPECT_TRUE(hud.log.empty());
    // Beside the disabled one, the one under it still works.
    hud.frame({at(0, {960 + 150, 540}, false, true, true)});
    // Over spans x from 860 to 1060 and Under from 760 to 1160, so 1110 lies on Under alone.
    EXPECT_EQ(hud.log, (std::vector<std::string>{"Under down", "Under up", "Under click"}));

    hud.log.clear();
    over->interactable = true;
    hud.frame({at(0, {960, 540}, false, true, true)});
    EXPECT_EQ(hud.log, (std::vector<std::string>{"Over down", "Over up", "Over click"}));
    // A disabled Button component does not handle pointers at all.
    hud.log.clear();
    // Over and Under are siblings, so a press on Over's Image has no way to climb to Under, as it
    // would from a label to its parent.
    over->setEnabled(false);
    hud.frame({at(0, {960, 540}, false, true, true)});
    EXPECT_TRUE(hud.log.empty()) << "the Image still covers the one under it";
    (void)under;
}

TEST(Button, StateTintsTheTargetGraphic) {
    Hud hud;
    Button* jump = hud.get("Jump");
    auto* image = jump->GetComponent<eng::Image>();
    // A mouse with no flags set is hovering, which is enough to highlight.
    hud.frame({at(Pointer::kMouseId, kJump, false, false, false)});
    EXPECT_TRUE(jump->highlighted());
    EXPECT_EQ(image->stateTint(), jump->highlightedColor);
    hud.frame({at(Pointer::kMouseId, kJump, true, true, false)});
    EXPECT_EQ(image->stateTint(), jump->pressedColor);
    // The mouse button is still held here, yet off the target the tint goes back to normal rather
    // than staying pressed.
    hud.frame({at(Pointer::kMouseId, kEmpty, true, false, false)});
    EXPECT_FALSE(jump->pressed()) << "slid off";
    EXPECT_EQ(image->stateTint(), jump->normalColor);
    jump->interactable = false;
    // The tint is read after another frame, so the change of interactable has been through an
    // update.
    hud.frame({at(Pointer::kMouseId, kEmpty, false, false, true)});
    EXPECT_EQ(image->stateTint(), jump->disabledColor);
}

TEST(Button, DataBoundCallsAndScriptedPresses) {
    Hud hud;
    Object* player = hud.scene.world.CreateObject("Player");
    auto* probe = player->AddComponent<uitest::ClickProbe>();

    // The move control acts on down and up, through an EventTrigger as scene data binds it.
    Object* right = hud.scene.world.Find("Control Canvas/Right");
    auto* trigger = right->AddComponent<eng::EventTrigger>();
    // A call is a target, a method name and an argument as text, empty for methods that take none.
    trigger->pointerDown.push_back({eng::Ref<Object>(player), "Down", ""});
    trigger->pointerUp.push_back({eng::Ref<Object>(player), "Up", ""});
    hud.get("Jump")->onClick.push_back({eng::Ref<Object>(player), "Add", "3"});
    Object* panel = hud.scene.centred("Panel", nullptr, {0, 300}, {100, 100});
    // SetActive is bound on the object itself, so a call list can reach more than the methods of
    // components.
    hud.get("Left")->onClick.push_back({eng::Ref<Object>(panel), "SetActive", "false"});

    eng::UiSystem& ui = hud.scene.ui();
    EXPECT_TRUE(ui.press("Control Canvas/Right"));
    EXPECT_TRUE(hud.get("Right")->pressed());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Down"}));
    // Right stays held while Jump is clicked, so a scripted press and a scripted click do not
    // disturb each other.
    EXPECT_TRUE(ui.click("Control Canvas/Jump"));
    EXPECT_TRUE(ui.unpress("Control Canvas/Right"));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Down", "Add 3", "Up"}));
    // unpress counts as lifting over the button, so Right gets a click as well as its up.
    EXPECT_EQ(hud.log, (std::vector<std::string>{"Right down", "Jump down", "Jump up", "Jump click", "Right up", "Right click"}));
    EXPECT_FALSE(ui.unpress("Control Canvas/Right")) << "not held any more";

    EXPECT_TRUE(ui.click("Control Canvas/Left"));
    EXPECT_FALSE(panel->activeSelf());

    hud.log.clear();
    hud.get("Jump")->interactable = false;
    // Being not interactable, being inactive and having no such path all make the call return
    // false, and the log cleared above shows that no handler ran.
    EXPECT_FALSE(ui.click("Control Canvas/Jump"));
    hud.get("Jump")->gameObject().SetActive(false);
    EXPECT_FALSE(ui.click("Control Canvas/Jump"));
    EXPECT_FALSE(ui.press("Control Canvas/Nowhere"));
    EXPECT_FALSE(ui.click("Control Canvas/Panel")) << "inactive";
    EXPECT_TRUE(hud.log.empty());
}

TEST(Button, ReleasingEveryPointerGivesUpWithoutClick) {
    Hud hud;
    hud.frame({at(0, kLeft, true, true, false), at(1, kJump, true, true, false)});
    hud.scene.ui().releaseAllPointers();
    EXPECT_EQ(hud.log, (std::vector<std::string>{"Left down", "Jump down", "Left up", "Jump up"}));
    // The fingers lift over the very buttons they pressed, but those presses are forgotten, so
    // this is like lifting without having pressed.
    hud.frame({at(0, kLeft, false, false, true), at(1, kJump, false, false, true)});
    EXPECT_EQ(hud.log.size(), 4u) << "nothing more once released";
}

// Scene data for calls: target by path (resolved after the load), method, argument.
struct PathResolver : eng::RefResolver {
    // Held by reference, so the world has to outlive the resolver.
    eng::World& world;
    std::vector<std::function<void()>> deferred;
    std::vector<std::string> failures;
    explicit PathResolver(eng::World& w) : world(w) {}
    // Keeps the lookup for finish(), so data may name objects that do not exist yet.
    void defer(std::function<void()> fn) override { deferred.push_back(std::move(fn)); }
    Object* resolve(const eng::json& ref, std::string& error) override {
        // A reference that is not a string ends up null too, and so takes the same error path as
        // an unknown name.
        Object* o = ref.is_string() ? world.FindIncludingInactive(ref.get<std::string>()) : nullptr;
        if (!o) error = "no object " + ref.dump();
        return o;
    }
    void fail(const std::string&, const std::string& message) override { failures.push_back(message); }
    void finish() {
        // Walks the list in place, so a deferred function must not defer another one: growing the
        // vector would invalidate the loop.
        for (auto& f : deferred) f();
        // Emptied so that the second finish() in the test below does not run the earlier lookups
        // again.
        deferred.clear();
    }
};

TEST(Button, CallListsReadFromSceneData) {
    Hud hud;
    Button* jump = hud.get("Jump");
    const eng::FieldInfo* field = Button::staticType().field("onClick");
    ASSERT_NE(field, nullptr);
    PathResolver res(hud.scene.world);
    std::string err;
    const eng::json data = eng::json::parse(R"([{"target": "Player", "method": "Add", "argument": 7},
                                                {"target": "Player", "method": "Down"}])");
    // Succeeds although there is no Player yet: set checks the shape of the data and leaves the
    // target to finish().
    ASSERT_TRUE(field->set(*jump, data, res, err)) << err;
    // The player is created after the button's data was read, as in a scene file.
    auto* probe = hud.scene.world.CreateObject("Player")->AddComponent<uitest::ClickProbe>();
    res.finish();
    EXPECT_TRUE(res.failures.empty());
    // An ASSERT, because the next check indexes into the list.
    ASSERT_EQ(jump->onClick.size(), 2u);
    // The JSON number 7 is stored as text, the same form the hand-made bindings above use.
    EXPECT_EQ(jump->onClick[0].argument, "7");
    EXPECT_TRUE(hud.scene.ui().click("Control Canvas/Jump"));
    // The calls run in list order, and the missing argument of "Down" is accepted.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Add 7", "Down"}));
    // Reading the field back gives the target as a path again, so the data survives a round trip.
    EXPECT_EQ(field->get(*jump)[0]["target"], "Player");

    const struct {
        const char* json;
        const char* error;
    } bad[] = {
        {R"([{"target": "Player"}])", "method"},
        {R"([{"method": "Add"}])", "target"},
        {R"([{"target": "Player", "method": "Add", "argument": [1]}])", "argument"},
        {R"(["Player.Add"])", "call"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.json);
        std::string e;
        // Malformed data is refused at once, with an error that names the offending part, unlike
        // an unknown target.
        EXPECT_FALSE(field->set(*jump, eng::json::parse(b.json), res, e));
        EXPECT_NE(e.find(b.error), std::string::npos) << e;
    }
    // A target that never appears is reported by the load.
    std::string e;
    // The entry is well formed, so set accepts it; the lookup fails later, inside finish(), and
    // arrives through fail().
    ASSERT_TRUE(field->set(*jump, eng::json::parse(R"([{"target": "Ghost", "method": "Add"}])"), res, e));
    res.finish();
    EXPECT_EQ(res.failures.size(), 1u);
}

}  // namespace
