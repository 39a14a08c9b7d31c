#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

// Ambient life in the air of a level: every `interval` seconds a few motes (pollen, dust, sparks;
// the effect named by `effect`) are let go at a random place in the view, so the scene never
// stands still. Drawn behind the play, they take no part in it.
class AmbientMotes : public eng::Component {
    ENG_COMPONENT(AmbientMotes)
public:
    std::string effect = "Ambient Motes";  // a ParticleBurst object in the scene, or a defined effect
    float interval = 0.6f;                 // seconds between puffs

    void Update() override;

private:
    float between(float lo, float hi);
    float wait_ = 0;
    uint64_t rng_ = 0x2545F4914F6CDD1Dull;
};
