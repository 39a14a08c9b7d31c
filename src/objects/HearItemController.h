#pragma once
#include "platform/core/Component.h"

// A heart: touching the hero gives back one blood (up to the full three) and removes the heart.
class HearItemController : public eng::Component {
    ENG_COMPONENT(HearItemController)
public:
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

private:
    void take();
    bool taken_ = false;
};
