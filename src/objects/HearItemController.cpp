#include "objects/HearItemController.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "play/GameController.h"

namespace {
bool isHero(const eng::Object& o) { return o.CompareTag("Player") || o.CompareTag("Bleed"); }
}  // namespace

void HearItemController::take() {
    // The heart is removed only at the end of the frame; a second contact before that gives nothing.
    if (taken_) return;
    taken_ = true;
    GameController::Instance()->AddBlood(transform());
    world().Destroy(&gameObject());
}

void HearItemController::OnTriggerEnter2D(eng::Collider2D& other) {
    const eng::Object& o = other.gameObject();
    if (isHero(o)) take();
    if (o.CompareTag("wall"))
        if (auto* box = GetComponent<eng::BoxCollider2D>()) box->isTrigger = false;
}

void HearItemController::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (collision.gameObject && isHero(*collision.gameObject)) take();
}

ENG_REGISTER(HearItemController) {}
