/*
 * Drives keyboard and gamepad focus through a small menu. Each nav() call hands one NavInput to
 * the UI system, whose answer tells which inputs the UI took; the tests then read the focused
 * object's name and the log of clicks. Changes to the scene, such as opening a popup, show in the
 * focus after the next nav() call, which is why an empty input often follows them. The last test
 * leaves the menu out and checks how NavInput is read from raw keys and pad buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"

namespace {

using eng::Button;
using eng::NavInput;
using eng::Object;
using eng::Vector2;

// A grid of buttons in a panel with a scope, each click logged by name.
struct Menu {
    uitest::UiScene scene{1920, 1080};
    std::vector<std::string> clicks;
    Object* panel = nullptr;
    eng::FocusScope* scope = nullptr;

    Menu() {
        panel = scene.centred("Panel", nullptr, {0, 0}, {1200, 800});
        panel->AddComponent<eng::Image>();
        scope = panel->AddComponent<eng::FocusScope>();
    }
    Object* button(const std::string& name, Object* parent, Vector2 pos) {
        Object* o = scene.centred(name, parent, pos, {160, 160});
        o->AddComponent<eng::Image>();
        // The handler keeps the address of this Menu, so a Menu must stay where it was built. The
        // name is copied, since the reference may no longer be valid when the click comes.
        o->AddComponent<Button>()->addOnClick([this, name] { clicks.push_back(name); });
        return o;
    }
    eng::UiFocus::Used nav(NavInput in) { return scene.ui().navigate(in); }
    // Gives an empty string when nothing has the focus.
    std::string focused() {
        const Object* o = scene.world.system<eng::UiSystem>().focus().focused();
        return o ? o->name() : "";
    }
};

// Builds an input with one flag set: L, R, U and D move, C confirms, X cancels. Any other letter
// gives an input with nothing pressed.
NavInput key(char k) {
    NavInput n;
    n.left = k == 'L';
    n.right = k == 'R';
    n.up = k == 'U';
    n.down = k == 'D';
    n.confirm = k == 'C';
    n.cancel = k == 'X';
    return n;
}

TEST(Focus, ArrowsWalkTheNearestButtonInEachDirectionAndEnterClicksIt) {
    Menu m;
    // A row of three over one wide button, slightly off the middle one's axis.
    m.button("A", m.panel, {-300, 100});
    m.button("B", m.panel, {0, 100});
    m.button("C", m.panel, {300, 100});
    m.button("Wide", m.panel, {40, -200});
    m.nav({});
    EXPECT_EQ(m.focused(), "A");  // the first button in order
    // Where no button lies in the direction, as with the second step right from B or the last step
    // up, the focus stays but the key still counts as taken. Up from Wide at x = 40 picks B, 40
    // units off its axis, over C at 260 and A at 340.
    const struct {
        char key;
        const char* then;
    } steps[] = {{'R', "B"}, {'R', "C"}, {'R', "C"}, {'D', "Wide"}, {'U', "B"}, {'L', "A"}, {'L', "A"}, {'U', "A"}};
    for (const auto& s : steps) {
        EXPECT_TRUE(m.nav(key(s.key)).moves);
        EXPECT_EQ(m.focused(), s.then) << "after " << s.key;
    }
    EXPECT_TRUE(m.nav(key('C')).confirm);
    EXPECT_EQ(m.clicks, std::vector<std::string>{"A"});
}

TEST(Focus, TheTopmostOpenScopeOwnsTheKeysAndTheParentKeepsItsPlace) {
    Menu m;
    m.button("A", m.panel, {-300, 0});
    m.button("B", m.panel, {300, 0});
    Object* popup = m.scene.centred("Popup", m.panel, {0, 0}, {600, 400});
    popup->AddComponent<eng::Image>();
    auto* inner = popup->AddComponent<eng::FocusScope>();
    Object* ok = m.button("OK", popup, {0, -100});
    inner->cancelButton.reset(ok);
    popup->SetActive(false);
    m.nav({});
    m.nav(key('R'));
    EXPECT_EQ(m.focused(), "B");

    popup->SetActive(true);
    // Opening the popup moves the focus on the next step, without any key.
    m.nav({});
    EXPECT_EQ(m.focused(), "OK");
    // A lies to the left of OK, so this step would reach it if the panel's scope still took part.
    m.nav(key('L'));
    EXPECT_EQ(m.focused(), "OK");  // the panel's buttons are out of reach
    EXPECT_TRUE(m.nav(key('X')).cancel);
    // Cancel worked by clicking the scope's cancelButton, so it shows up in the click log.
    EXPECT_EQ(m.clicks, std::vector<std::string>{"OK"});

    // OK's handler only logs, so the test closes the popup itself. The focus then returns to B,
    // where it was, and not to A, the first in order.
    popup->SetActive(false);
    m.nav({});
    EXPECT_EQ(m.focused(), "B");
}

TEST(Focus, HiddenOrDisabledButtonsAreSkippedAndCancelFallsBackToItsCalls) {
    Menu m;
    Object* a = m.button("A", m.panel, {-300, 0});
    Object* b = m.button("B", m.panel, {0, 0});
    m.button("C", m.panel, {300, 0});
    // The preferred first button is disabled below, so the focus has to fall back to A.
    m.scope->firstSelected.reset(b);
    b->GetComponent<Button>()->interactable = false;
    m.nav({});
    EXPECT_EQ(m.focused(), "A");
    // B sits between the two but is not interactable, so the step goes from A straight to C.
    m.nav(key('R'));
    EXPECT_EQ(m.focused(), "C");
    a->SetActive(false);
    m.nav(key('L'));
    EXPECT_EQ(m.focused(), "C");
    // No cancel button and no calls: Escape stays with the game.
    EXPECT_FALSE(m.nav(key('X')).cancel);
    // A call is stored as target, method name and argument text; this one closes the panel when
    // cancel is pressed.
    m.scope->onCancel.push_back({eng::Ref<Object>(m.panel), "SetActive", "false"});
    EXPECT_TRUE(m.nav(key('X')).cancel);
    EXPECT_FALSE(m.panel->activeSelf());
}

TEST(Focus, WithoutAnOpenScopeNothingIsTakenAndThePointerHidesTheRing) {
    Menu m;
    m.button("A", m.panel, {0, 0});
    m.panel->SetActive(false);
    // The panel with the only scope is closed, so the key is reported as not taken.
    const auto used = m.nav(key('R'));
    EXPECT_FALSE(used.moves);
    EXPECT_EQ(m.focused(), "");

    m.panel->SetActive(true);
    m.nav({});
    EXPECT_TRUE(m.scene.ui().focus().ringVisible());
    NavInput point;
    point.pointerPressed = true;
    m.nav(point);
    EXPECT_FALSE(m.scene.ui().focus().ringVisible());
    m.nav(key('R'));  // the first key only shows the ring again
    EXPECT_TRUE(m.scene.ui().focus().ringVisible());
}

TEST(Focus, PadButtonsAreToldApartFromTheKeysTheyAlsoPress) {
    eng::Input in;
    in.beginFrame();
    in.injectButton(eng::GamepadButton::A, true);
    NavInput n = NavInput::read(in);
    EXPECT_TRUE(n.confirm);
    EXPECT_FALSE(n.up);  // A also presses the jump key
    // A is still held in this new frame, so the missing confirm below also shows that only fresh
    // presses count.
    in.beginFrame();
    in.injectButton(eng::GamepadButton::B, true);
    n = NavInput::read(in);
    EXPECT_TRUE(n.cancel);
    EXPECT_FALSE(n.confirm);  // B also presses the fire key
    // Both buttons are released before the next frame, so that only the new presses are read
    // there.
    in.injectButton(eng::GamepadButton::A, false);
    in.injectButton(eng::GamepadButton::B, false);
    in.beginFrame();
    in.injectKey(eng::Key::Up, true);
    in.injectButton(eng::GamepadButton::DpadLeft, true);
    n = NavInput::read(in);
    EXPECT_TRUE(n.up);
    EXPECT_TRUE(n.left);
    // Consuming removes the press of this frame but leaves the key held, so getKeyDown turns false
    // while getKey stays true.
    in.consumeKeyDown(eng::Key::Up);
    EXPECT_FALSE(in.getKeyDown(eng::Key::Up));
    EXPECT_TRUE(in.getKey(eng::Key::Up));
}

}  // namespace
