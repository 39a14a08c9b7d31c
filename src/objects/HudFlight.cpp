/*
 * Carries a picked-up item to its HUD icon. StartHudFlight takes it out of physics, then
 * StepHudFlight is meant to run every frame until it returns true. Speed and distances stay with
 * the caller and are passed by reference, so nothing is remembered here between frames.
 */
#include "objects/HudFlight.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/GameController.h"

bool IsHeroTag(const eng::Object& o) { return o.CompareTag("Player") || o.CompareTag("Bleed"); }

void StartHudFlight(eng::Component& item, GameController* control, eng::BoxCollider2D* collider) {
    if (control) control->CoinSelectedParticle(item.transform());
    if (collider) collider->isTrigger = true;
    if (auto* body = item.GetComponent<eng::Rigidbody2D>()) item.world().Destroy(body);
}

bool StepHudFlight(eng::Component& item, eng::Object& icon, const HudFlightTuning& tuning, float& speed,
                   float& distanceX, float& distanceY) {
    const float dt = eng::Time::deltaTime();
    // The step covers a share of the remaining offset: speed 1.5, gain 10 and dt 0.02 give speed
    // 1.7, so 0.034 of the way.
    speed += dt * tuning.speedGainPerSecond;
    const eng::Vector3 target = icon.transform().position();
    const eng::Vector3 at = item.transform().position();
    distanceX = target.x - at.x;
    distanceY = target.y - at.y;
    // The offset is a world one, so the step is too (an item that was turned still flies straight).
    item.transform().Translate(eng::Vector3{distanceX, distanceY, 0} * (dt * speed), eng::Space::World);
    const eng::Vector3 now = item.transform().position();
    // Passing the icon also counts: with the icon at (8, 4) and margin 0.4, arrival needs x >= 7.6
    // and y >= 3.6.
    if (now.y >= target.y - tuning.arriveMargin && now.x >= target.x - tuning.arriveMargin) {
        item.world().Destroy(&item.gameObject());
        speed = tuning.startSpeed;
        return true;
    }
    return false;
}
