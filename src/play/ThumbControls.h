#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

// The on-screen run, jump and fire buttons as the player set them: shown always, never, or (the
// default) once the screen has been touched, so keyboard and pad players on a desktop see the
// level, not buttons; and drawn at the player's control size. Hidden buttons take no touches.
class ThumbControls : public eng::Component {
    ENG_COMPONENT(ThumbControls)
public:
    std::vector<eng::Ref<eng::Object>> buttons;

    void Update() override;
    // Whether the buttons show now.
    bool Shown() const { return shown_; }

private:
    bool shown_ = true;
    bool applied_ = false;
    int appliedSize_ = 0;
};
