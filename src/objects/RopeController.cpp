/*
 * Switches a rope's collider between passable and solid as the hero or an item enters and leaves
 * this object's zone.
 */
#include "objects/RopeController.h"

#include "platform/core/Object.h"
#include "platform/physics/BoxCollider2D.h"

namespace {
bool isHero(const eng::Object& o) { return o.CompareTag("Player") || o.CompareTag("Bleed"); }
}  // namespace

void RopeController::Awake() {
    if (eng::Object* r = rope.get()) ropeCollider = r->GetComponent<eng::BoxCollider2D>();
}

void RopeController::setSolid(bool solid) {
    if (eng::BoxCollider2D* box = ropeCollider.get()) box->isTrigger = !solid;
}

void RopeController::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Object& o = other.gameObject();
    if (isHero(o)) setSolid(true);
    if (o.CompareTag("Item")) {
        isItemOn = true;
        setSolid(true);
        // The item's own collider must be solid too, or it would still pass through the rope.
        if (auto* box = o.GetComponent<eng::BoxCollider2D>()) box->isTrigger = false;
    }
}

void RopeController::OnTriggerExit2D(eng::Collider2D& other) {
    // Either hero tag counts, so a hero hurt while inside still releases the rope on leaving,
    // unless an item holds it solid.
    if (isHero(other.gameObject()) && !isItemOn) setSolid(false);
}

ENG_REGISTER(RopeController) {
    t.field("rope", &RopeController::rope);
    t.field("ropeCollider", &RopeController::ropeCollider);
    t.field("isItemOn", &RopeController::isItemOn);
}
