/*
 * Sorts each solid contact of the banana into a break on a wall or a hit on the hero. A wall
 * clears isActive, and the handler copies that into spent_ before calling EnemyContact, so a
 * contact during the removal delay fails the row's whileAlive test.
 */
#include "enemies/BananaControl.h"

#include "objects/RotateControl.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "player/PlayerController.h"

// Solid touch only while active: Bleed(1), no shield test, no stop; then the banana is gone.
const ContactRow BananaControl::kContacts =
    ContactRow::of("BananaControl").heroSolid(HeroHit::side().noShield().noStop().fixed(1).whileAlive()).dies(kOwnDeath);

ENG_REGISTER(BananaControl) {
    t.field("isActive", &BananaControl::isActive);
    t.field("player", &BananaControl::player);
}

void BananaControl::Start() { player = world().FindObjectOfType<PlayerController>(); }

void BananaControl::OnCollisionEnter2D(eng::Collision2D& c) {
    if (c.gameObject->CompareTag("wall")) {
        isActive = false;
        // Spinning ends at once, while the object itself stays for kBreakSeconds.
        if (auto* spin = GetComponent<RotateControl>()) world().Destroy(spin);
        world().Destroy(&gameObject(), kBreakSeconds);
    }
    spent_ = !isActive;
    EnemyContact(kContacts,
                 {.enemy = transform(), .hero = player.get(), .isDie = spent_,
                  .afterHeroHit = [this] { world().Destroy(&gameObject()); }},
                 *c.gameObject, false);
}
