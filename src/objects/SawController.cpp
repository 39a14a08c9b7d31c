/*
 * Spins the blade by frame time and, on trigger contact with an object tagged "Player", makes the
 * hero found at Start bleed.
 */
#include "objects/SawController.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "player/PlayerController.h"

void SawController::Start() { player = world().FindObjectOfType<PlayerController>(); }

void SawController::Update() {
    transform().Rotate(eng::Vector3{0, 0, -1} * eng::Time::deltaTime() * kSpinDegreesPerSecond);
}

void SawController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PlayerController* hero = player.get();
    // Without a hero, or while IsUnDying holds, the contact has no effect.
    if (hero && !hero->IsUnDying()) hero->Bleed(-1);
}

ENG_REGISTER(SawController) { t.field("player", &SawController::player); }
