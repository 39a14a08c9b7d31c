#include "enemies/AmazingMonster.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/AudioController.h"
#include "player/PlayerController.h"

const ContactRow AmazingMonster::kContacts =
    ContactRow::of("AmazingMonster").heroTrigger(HeroHit::side().noStop().fixed(1)).dies(kOwnDeath);

ENG_REGISTER(AmazingMonster) {
    t.field("player", &AmazingMonster::player);
    t.field("speed", &AmazingMonster::speed);
    t.method("Die", &AmazingMonster::Die);
}

void AmazingMonster::Start() { player = world().FindObjectOfType<PlayerController>(); }

void AmazingMonster::Update() {
    // A fixed step per frame, as the charge was tuned.
    transform().Translate(eng::Vector3{-speed, 0, 0});
}

void AmazingMonster::OnTriggerEnter2D(eng::Collider2D& other) {
    // It has no isDie of its own: a dying monster still hurts, as it always does.
    static const bool kNeverDead = false;
    EnemyContact(kContacts, {.enemy = transform(), .hero = player.get(), .isDie = kNeverDead, .die = [this] { Die(); }},
                 other.gameObject(), true);
}

void AmazingMonster::Die() {
    // Dies once: the kill sound and count come once.
    if (dying_) return;
    dying_ = true;
    speed = 0;
    if (AudioController* audio = AudioController::Instance()) audio->PlayerKillBoss();
    FallAway(*this);
}
