#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Text;
}

// The settings panel of home and the pause menu: music and effects volume, full screen, the size
// of the on-screen controls and whether they show. Every change is saved at once and takes effect
// at once (the volumes on the playing sources, the screen mode on the window).
class SettingsPanel : public eng::Component {
    ENG_COMPONENT(SettingsPanel)
public:
    eng::Ref<eng::Text> musicText, effectsText, fullscreenText, sizeText, thumbsText;

    void Start() override;

    void Open();
    void Close();
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void ToggleFullscreen();
    void SizeDown();
    void SizeUp();
    // Auto, then always, then never, then auto again.
    void NextThumbs();

    // Writes the current values into the panel's texts.
    void Refresh();

private:
    void changed();
};
