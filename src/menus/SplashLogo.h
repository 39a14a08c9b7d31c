#pragma once
#include "platform/core/Component.h"

// The start scene's splash: the game's logo over everything for a moment at the first start of
// the run (the host is told by the audio controller, under this object's name); later visits of
// the scene skip it.
class SplashLogo : public eng::Component {
    ENG_COMPONENT(SplashLogo)
public:
    float seconds = 1.5f;

    void Start() override;

private:
    eng::Routine Hide();
    static inline bool shownThisRun_ = false;
};
