#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

// Boss scenes: drops a bullet pickup at one of the drop points, picked at random, every five
// seconds; each drop is gone four seconds later, so at most one lies there at a time.
class BossLevelManager : public eng::Component {
    ENG_COMPONENT(BossLevelManager)
public:
    static constexpr float kRespawnSeconds = 5.0f;
    static constexpr float kLifetimeSeconds = 4.0f;

    eng::Ref<eng::Object> bullet;
    std::vector<eng::Ref<eng::Object>> listPoint;
    float timeRespawn = kRespawnSeconds;

    void Update() override;
};
