#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Text;
}

// The in-level pause menu: level title, the sound switch, and its buttons forwarded to the
// level play controller.
class PauseManager : public eng::Component {
    ENG_COMPONENT(PauseManager)
public:
    eng::Ref<eng::Object> soundOn;
    eng::Ref<eng::Text> levelText;
    int mute = 0;
    bool isMute = false;

    void Start() override;

    void Resume();
    void Replay();
    void BackToMap();
    // Flips the saved sound switch and the sound-on icon.
    void ChangeSound();
};
