/*
 * Applies the player's thumb-button settings to the button objects. Update works out the wanted
 * visibility and size each frame and returns early while both match what was last applied, so the
 * button trees are walked only on a change.
 */
#include "play/ThumbControls.h"

#include <functional>

#include "persist/GameSettings.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"

ENG_REGISTER(ThumbControls) {
    t.field("buttons", &ThumbControls::buttons);
    t.property("shown", &ThumbControls::Shown);
}

namespace {

// Recurses so that graphics nested under a button follow it.
void showGraphics(eng::Object& o, bool on) {
    for (eng::Graphic* g : o.GetComponents<eng::Graphic>()) g->setEnabled(on);
    for (eng::Object* child : o.children()) showGraphics(*child, on);
}

}  // namespace

void ThumbControls::Update() {
    using Mode = GameSettings::ThumbControls;
    const Mode mode = GameSettings::Thumbs();
    const bool show = mode == Mode::Always || (mode == Mode::Auto && eng::Input::instance().touchSeen());
    const int size = GameSettings::ControlSize();
    if (applied_ && show == shown_ && size == appliedSize_) return;
    // The size is a percentage: 150 gives a scale of 1.5.
    const float scale = static_cast<float>(size) / 100.0f;
    for (const auto& b : buttons) {
        if (!b) continue;
        showGraphics(*b, show);
        b->transform().setLocalScale({scale, scale, 1});
    }
    shown_ = show;
    appliedSize_ = size;
    applied_ = true;
}
