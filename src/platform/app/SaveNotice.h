#pragma once
#include <string>

#include "platform/core/Component.h"

namespace eng {

class World;

// The banner that tells the player their progress will not be saved this session (the saves are
// read-only, the disk is full, or another copy of the game holds them). It sits above every game
// canvas at the top of the screen, outlives scene loads and hides itself after kShownSeconds of
// real time; it never takes a pointer.
class SaveNotice : public Component {
    ENG_COMPONENT(SaveNotice)
public:
    static constexpr const char* kRootName = "Save Notice";
    static constexpr float kShownSeconds = 10.0f;

    // Makes the banner in world; otherCopy picks the line that names another running copy.
    static SaveNotice* show(World& world, bool otherCopy);

    void Update() override;

private:
    float shownFor_ = 0;
};

}  // namespace eng
