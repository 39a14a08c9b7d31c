#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

class GameController;

// A flag post: the hero running through it raises the flag, entitles a continue and becomes the
// respawn point. The one named "Target" is the goal and wins the level a second later.
class CheckpointControl : public eng::Component {
    ENG_COMPONENT(CheckpointControl)
public:
    static constexpr float kFlagRiseUnitsPerSecond = 5.0f;
    static constexpr float kGoalDelaySeconds = 1.0f;
    static constexpr const char* kGoalName = "Target";

    eng::Ref<GameController> gameControl;
    eng::Ref<eng::Object> flag;
    bool isFlagMove = false;
    float minY = 0;
    float maxY = 0;
    bool isTriggered = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Routine GoalRoutine();
};
