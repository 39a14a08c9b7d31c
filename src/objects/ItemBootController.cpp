/*
 * Gives a power-up to the hero on first contact and then destroys it. Start looks up the hero and
 * the item's own collider; both contact callbacks lead to take(), which passes the object's name
 * on to the hero.
 */
#include "objects/ItemBootController.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "player/PlayerController.h"

namespace {
bool isHero(const eng::Object& o) { return o.CompareTag("Player") || o.CompareTag("Bleed"); }
}  // namespace

void ItemBootController::Start() {
    playerControl = world().FindObjectOfType<PlayerController>();
    myCollider = GetComponent<eng::BoxCollider2D>();
}

void ItemBootController::take() {
    // Removal waits for the end of the frame; a second contact before that must not grant it again.
    if (taken_) return;
    taken_ = true;
    if (PlayerController* hero = playerControl.get()) hero->HasItem(gameObject().name());
    world().Destroy(&gameObject());
}

void ItemBootController::OnTriggerEnter2D(eng::Collider2D& other) {
    const eng::Object& o = other.gameObject();
    // Anything off the two hero layers turns the collider solid. Later contacts then arrive as
    // collisions instead of trigger events, which is why both callbacks can take the item.
    if (o.layer() != PlayerController::kLayerHero && o.layer() != PlayerController::kLayerHurtHero)
        if (eng::BoxCollider2D* box = myCollider.get()) box->isTrigger = false;
    if (isHero(o)) take();
}

void ItemBootController::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (collision.gameObject && isHero(*collision.gameObject)) take();
}

ENG_REGISTER(ItemBootController) {
    t.field("playerControl", &ItemBootController::playerControl);
    t.field("myCollider", &ItemBootController::myCollider);
}
