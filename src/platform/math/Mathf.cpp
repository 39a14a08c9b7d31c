#include "platform/math/Mathf.h"

namespace eng::Mathf {

namespace {
// Below this the spring constant blows up; treat such requests as "almost instant".
constexpr float kMinSmoothTimeSeconds = 0.0001f;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(kMinSmoothTimeSeconds, smoothTime);
    // Critically damped spring: omega is its natural frequency, decay a cheap Pade-style
    // approximation of exp(-omega * dt) that stays stable for large steps.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // The speed cap is applied by pretending the target is no further than one smoothTime of travel.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float nearTarget = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = nearTarget + (change + temp) * decay;

    // Discrete steps can cross the target; pin to it and keep the velocity consistent with that.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        currentVelocity = 0.0f;
    }
    return output;
}

}  // namespace eng::Mathf
