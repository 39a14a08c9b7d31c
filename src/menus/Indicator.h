#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
}  // namespace eng
class RewardIcon;

// The wheel's fixed pointer: once the disc has stopped it takes the segment collider it is in a
// trigger contact with ("collider1".."collider6"), grants that segment's prize and shows the prize
// popup, which closes itself after 3 seconds.
class Indicator : public eng::Component {
    ENG_COMPONENT(Indicator)
public:
    static constexpr float kPopupSeconds = 3.0f;
    static constexpr int kSegments = 6;

    static inline Indicator* instance = nullptr;
    bool isWatchVideo = false;
    eng::Ref<eng::BoxCollider2D> m_collider;
    float timer = 0;
    eng::Ref<eng::Object> RewardPopup;
    eng::Ref<RewardIcon> reward;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    // The segment number of a collider name ("collider3" -> 3), 0 for any other name.
    static int SegmentOf(const std::string& name);
    // Grants segment i's prize (1..6); other numbers grant nothing.
    static void Grant(int segment);

private:
    // Segment colliders the pointer overlaps now, in the order their contacts began.
    std::vector<eng::Ref<eng::Collider2D>> touching_;
    bool armedSeen_ = false;
};
