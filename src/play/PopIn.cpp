/*
 * Coroutine that pulses an object's scale up and back down, one step per wait. The target is held
 * through a Ref and tested again after each wait, because it may be destroyed while the routine is
 * suspended.
 */
#include "play/PopIn.h"

#include "platform/core/Lifetime.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace {
constexpr int kPopSteps = 5;
constexpr float kPopStepSeconds = 0.0001f;  // every wait lasts at least a frame: one step a frame
}  // namespace

eng::Routine PopIn(eng::Object* obj, float stepScale) {
    eng::Ref<eng::Object> target(obj);
    if (!target) co_return;
    eng::Vector3 scale = target->transform().localScale();
    for (int sign : {1, -1}) {
        for (int i = 0; i < kPopSteps; ++i) {
            co_await eng::WaitForSeconds(kPopStepSeconds);
            if (!target) co_return;
            const float d = stepScale * static_cast<float>(sign);
            scale = {scale.x + d, scale.y + d, scale.z + d};
            target->transform().setLocalScale(scale);
        }
    }
}
