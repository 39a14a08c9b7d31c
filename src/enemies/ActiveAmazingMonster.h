#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// A trigger zone that wakes its amazing monster when the hero first walks in.
class ActiveAmazingMonster : public eng::Component {
    ENG_COMPONENT(ActiveAmazingMonster)
public:
    eng::Ref<eng::Object> amazingMonster;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
};
