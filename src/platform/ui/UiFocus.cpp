/*
 * Moves a keyboard and pad focus between menu buttons and clicks the one it sits on.
 * NavInput::read turns a frame's keys into menu intents; UiFocus::step finds the topmost open
 * scope among the laid-out nodes, puts the focus on one of its buttons if it has any, then handles
 * pointer, move, confirm and cancel in that order. clickUiElement runs the handlers, and draw
 * frames the focused button while the ring is visible. A scope's lastFocused mirrors the focus, so
 * a scope that returns to the top resumes where it was.
 */
#include "platform/ui/UiFocus.h"

#include <cmath>
#include <limits>

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/UiSystem.h"

namespace eng {
namespace {

// Ring around the focused button, in reference pixels of the button's canvas.
constexpr float kRingGapPx = 10.0f;
constexpr float kRingThicknessPx = 9.0f;
constexpr float kRingOutlinePx = 4.0f;
const Color kRingColor{1.0f, 0.84f, 0.2f, 1.0f};
const Color kRingOutlineColor{0.17f, 0.14f, 0.25f, 0.9f};
// A button further off the pressed direction than this counts double its sideways distance.
constexpr float kSidewaysWeight = 2.0f;

bool usable(const Object& o) {
    const Button* b = o.GetComponent<Button>();
    return b && b->IsInteractable();
}

// The nearest open scope above o (o itself included).
const FocusScope* scopeOf(const Object& o) {
    // A closed scope is passed over, so its buttons count for the next open one above.
    for (const Object* p = &o; p; p = p->parent())
        if (const FocusScope* s = p->GetComponent<FocusScope>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

Vector2 centre(const UiNode& n) {
    return n.toScreen({n.rect.x + n.rect.width * 0.5f, n.rect.y + n.rect.height * 0.5f});
}

const UiNode* nodeFor(const std::vector<const UiNode*>& list, const Object* o) {
    for (const UiNode* n : list)
        if (n->object == o) return n;
    return nullptr;
}

}  // namespace

NavInput NavInput::read(const Input& in) {
    NavInput n;
    const bool padA = in.getButtonDown(GamepadButton::A);
    const bool padB = in.getButtonDown(GamepadButton::B);
    const bool padX = in.getButtonDown(GamepadButton::X);
    n.left = in.getKeyDown(Key::Left);
    n.right = in.getKeyDown(Key::Right);
    n.down = in.getKeyDown(Key::Down);
    // An Up or Space that arrives with a pad button is put down to that button: A then confirms
    // without also moving up, and B cancels without also confirming.
    n.up = in.getKeyDown(Key::Up) && !padA;
    n.confirm = in.getKeyDown(Key::Return) || padA || (in.getKeyDown(Key::Space) && !padB && !padX);
    n.cancel = in.getKeyDown(Key::Escape) || in.getKeyDown(Key::Backspace) || padB;
    for (const Pointer& p : in.pointers())
        if (p.pressedThisFrame) n.pointerPressed = true;
    return n;
}

FocusScope* UiFocus::scope() const {
    Object* o = scope_.get();
    return o ? o->GetComponent<FocusScope>() : nullptr;
}

std::vector<const UiNode*> UiFocus::buttonsOf(const FocusScope& scope, const std::vector<UiNode>& nodes) {
    std::vector<const UiNode*> out;
    for (const UiNode& n : nodes) {
        // The nodes come from the last layout, so an object may have died or been switched off
        // since. The returned pointers lead into nodes and hold only while that vector is
        // unchanged.
        if (!n.object->alive() || !n.object->activeInHierarchy() || !usable(*n.object)) continue;
        if (scopeOf(*n.object) == &scope) out.push_back(&n);
    }
    return out;
}

Object* UiFocus::pickDefault(FocusScope& scope, const std::vector<const UiNode*>& buttons) const {
    // lastFocused goes before firstSelected, and either counts only while it is among the usable
    // buttons; failing both, the first in draw order is taken.
    for (Object* wanted : {scope.lastFocused.get(), scope.firstSelected.get()})
        if (wanted && nodeFor(buttons, wanted)) return wanted;
    return buttons.empty() ? nullptr : buttons.front()->object;
}

void UiFocus::moveTo(FocusScope& owner, Object* button) {
    owner.lastFocused.reset(button);
    // For the scope on top, step would write focused_ back over lastFocused, so both have to
    // change; for another scope, pickDefault reads lastFocused when it comes up.
    if (scope_.get() == &owner.gameObject()) focused_.reset(button);
}

UiFocus::Used UiFocus::step(const std::vector<UiNode>& nodes, const NavInput& in) {
    Used used;
    FocusScope* top = nullptr;
    for (auto it = nodes.rbegin(); it != nodes.rend() && !top; ++it) {
        if (!it->object->alive() || !it->object->activeInHierarchy()) continue;
        if (FocusScope* s = it->object->GetComponent<FocusScope>(); s && s->isActiveAndEnabled()) top = s;
    }
    // With no open scope the focus is dropped and no key is reported as used, so the caller has
    // none to swallow.
    if (!top) {
        scope_.reset();
        focused_.reset();
        return used;
    }
    if (scope_.get() != &top->gameObject()) {
        // Leaving a scope remembers where its focus was, for when it is on top again.
        if (FocusScope* old = scope()) old->lastFocused = focused_;
        scope_.reset(&top->gameObject());
        focused_.reset();
    }
    const std::vector<const UiNode*> buttons = buttonsOf(*top, nodes);
    if (!focused_ || !nodeFor(buttons, focused_.get())) focused_.reset(pickDefault(*top, buttons));
    top->lastFocused = focused_;

    if (in.pointerPressed) visible_ = false;
    // While a menu is open the arrows belong to it, used or not.
    used.moves = in.anyMove();
    if (in.anyMove()) {
        // The first move after the ring was hidden only shows it again; the focus travels from the
        // next press on.
        if (!visible_) {
            visible_ = true;
        } else if (const UiNode* from = nodeFor(buttons, focused_.get())) {
            const Vector2 dir = in.left ? Vector2{-1, 0} : in.right ? Vector2{1, 0} : in.up ? Vector2{0, -1} : Vector2{0, 1};
            const Vector2 c0 = centre(*from);
            // Buttons within 45 degrees of the direction first; only when there are none, any
            // button on that side (a lone button off to a corner is still reachable).
            const UiNode* next = nullptr;
            for (const bool cone : {true, false}) {
                float best = std::numeric_limits<float>::max();
                for (const UiNode* n : buttons) {
                    if (n == from) continue;
                    const Vector2 v = centre(*n) - c0;
                    const float along = v.x * dir.x + v.y * dir.y;
                    if (along <= 1.0f) continue;
                    const float sideways = std::fabs(v.x * dir.y - v.y * dir.x);
                    if (cone && sideways > along) continue;
                    // Pressing right, a button 100 along and 40 aside scores 100 + 2 * 40 = 180
                    // and loses to one straight ahead at 150. Equal scores keep the earlier in
                    // draw order.
                    const float score = along + kSidewaysWeight * sideways;
                    if (score < best) {
                        best = score;
                        next = n;
                    }
                }
                if (next) break;
            }
            if (next) focused_.reset(next->object);
            top->lastFocused = focused_;
        }
    }
    // Confirm acts after any move of the same frame and wins over cancel; with nothing focused,
    // cancel still gets its turn.
    if (in.confirm && focused_) {
        visible_ = true;
        used.confirm = true;
        Ref<Object> target = focused_;
        clickUiElement(*target);
    } else if (in.cancel) {
        // With neither a usable cancel button nor onCancel calls, used.cancel stays false and the
        // key is left to the caller.
        Object* cancel = top->cancelButton.get();
        if (cancel && cancel->activeInHierarchy() && usable(*cancel)) {
            used.cancel = true;
            clickUiElement(*cancel);
        } else if (!top->onCancel.empty()) {
            used.cancel = true;
            invokeUiCalls(top->onCancel);
        }
    }
    return used;
}

void UiFocus::draw(UiDrawContext& ctx, const std::vector<UiNode>& nodes) const {
    if (!visible_ || !focused_) return;
    const UiNode* node = nullptr;
    for (const UiNode& n : nodes)
        if (n.object == focused_.get()) node = &n;
    if (!node || !node->object->activeInHierarchy()) return;
    const UiRect r = node->rect;
    auto frame = [&](float gap, float thick, const Color& color) {
        const float x0 = r.x - gap - thick, y0 = r.y - gap - thick;
        const float w = r.width + 2 * (gap + thick), h = r.height + 2 * (gap + thick);
        queueUiQuad(ctx, *node, {x0, y0, w, thick}, ctx.white, {0, 0, 0, 0}, color);
        queueUiQuad(ctx, *node, {x0, y0 + h - thick, w, thick}, ctx.white, {0, 0, 0, 0}, color);
        // The side bars stop short of the corners, since an overlap would show in the translucent
        // outline colour. A 200 x 80 button with gap 10 and thickness 9 gives 238 x 118 outside
        // and side bars 118 - 18 = 100 high.
        queueUiQuad(ctx, *node, {x0, y0 + thick, thick, h - 2 * thick}, ctx.white, {0, 0, 0, 0}, color);
        queueUiQuad(ctx, *node, {x0 + w - thick, y0 + thick, thick, h - 2 * thick}, ctx.white, {0, 0, 0, 0}, color);
    };
    // Gap 10 - 4 = 6 and thickness 9 + 8 = 17 make a band from 6 to 23, which shows 4 on either
    // side of the ring's 10 to 19.
    frame(kRingGapPx - kRingOutlinePx, kRingThicknessPx + 2 * kRingOutlinePx, kRingOutlineColor);
    frame(kRingGapPx, kRingThicknessPx, kRingColor);
}

void clickUiElement(Object& o) {
    Ref<Object> keep(&o);
    // A handler may add or remove components, so the loop walks a copy of the list.
    std::vector<Component*> comps;
    for (const auto& c : o.components()) comps.push_back(c.get());
    // Down goes round the components before Up, and Click comes last; once a handler has destroyed
    // the object, the remaining kinds are skipped.
    for (auto kind : {0, 1, 2}) {
        if (!keep) return;
        for (Component* c : comps) {
            if (!c->alive()) continue;
            if (auto* b = dynamic_cast<Button*>(c)) {
                if (kind == 0) b->pointerDown();
                if (kind == 1) b->pointerUp();
                if (kind == 2) b->pointerClick();
            } else if (auto* e = dynamic_cast<EventTrigger*>(c)) {
                e->fire(kind == 0 ? EventTrigger::Kind::Down : kind == 1 ? EventTrigger::Kind::Up : EventTrigger::Kind::Click);
            }
        }
    }
}

}  // namespace eng
