#pragma once

namespace eng {
class BoxCollider2D;
class Component;
class Object;
}  // namespace eng
class GameController;

// What coins and bullet items share once the hero has touched them: they turn into a flying icon
// that speeds towards its HUD counter and is destroyed on arrival.

// Tags under which collectibles accept the hero (normal or hurt).
bool IsHeroTag(const eng::Object& o);

// The pick-up sparkle at the item, its collider made a trigger and its body removed, so that
// only the flight moves it from now on.
void StartHudFlight(eng::Component& item, GameController* control, eng::BoxCollider2D* collider);

// One frame of the flight towards icon: speed grows by speedGainPerSecond, the step is the
// offset times frame time times speed. True when the item arrived (it is then destroyed and
// speed reset to startSpeed).
struct HudFlightTuning {
    float startSpeed;
    float speedGainPerSecond;
    float arriveMargin;
};
bool StepHudFlight(eng::Component& item, eng::Object& icon, const HudFlightTuning& tuning, float& speed,
                   float& distanceX, float& distanceY);
