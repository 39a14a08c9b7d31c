#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

// Keeps inactive copies of a template (the hero's bullets) and hands out a free one per shot,
// growing by one copy when every copy is in use.
class ObjectPooler : public eng::Component {
    ENG_COMPONENT(ObjectPooler)
public:
    static constexpr int kStartCopies = 5;

    eng::Ref<eng::Object> poolObject;
    int poolAmount = 0;
    // Every copy ever made, in creation order; never shrinks.
    std::vector<eng::Ref<eng::Object>> listPools;

    void Start() override;
    // The first copy not active in the hierarchy, or a newly made one; the caller places and activates it.
    eng::Object* getPoolObject();

private:
    eng::Object* makeCopy();
    bool filled_ = false;
};
