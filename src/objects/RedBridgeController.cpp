/*
 * Fades a platform out and in and switches its collider between solid and trigger to match. Until
 * timeDelay runs out, Update leaves colour and collider untouched.
 */
#include "objects/RedBridgeController.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

void RedBridgeController::Start() {
    if (!sr) sr = GetComponent<eng::SpriteRenderer>();
    if (!myCollider) myCollider = GetComponent<eng::BoxCollider2D>();
}

void RedBridgeController::Update() {
    // A step may overshoot a limit, say to -0.21, and flip direction. Clamping back to -0.2 first
    // lets the next step, however short, move clear of the limit instead of flipping again.
    alpha = eng::Mathf::Clamp(alpha, kAlphaLow, kAlphaHigh);
    if (timeDelay > 0) {
        timeDelay -= eng::Time::deltaTime();
        return;
    }
    alpha += eng::Time::deltaTime() * static_cast<float>(direction) * -kFadePerSecond;
    if (eng::SpriteRenderer* s = sr.get()) s->color = eng::Color{1, 1, 1, eng::Mathf::Clamp01(alpha)};
    if (alpha <= kAlphaLow || alpha >= kAlphaHigh) direction = -direction;
    if (eng::BoxCollider2D* box = myCollider.get()) box->isTrigger = !(alpha > kSolidAbove);
}

ENG_REGISTER(RedBridgeController) {
    t.field("timeDelay", &RedBridgeController::timeDelay);
    t.field("alpha", &RedBridgeController::alpha);
    t.field("direction", &RedBridgeController::direction);
    t.field("sr", &RedBridgeController::sr);
    t.field("myCollider", &RedBridgeController::myCollider);
}
