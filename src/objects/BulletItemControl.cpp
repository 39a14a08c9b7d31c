/*
 * Counts a bullet when the hero touches the item, then flies the item to its HUD icon. Start looks
 * up the shared objects, both contact handlers lead to collect, and the isCollected flag set there
 * lets Update run the flight frame by frame. The count goes up at the touch, not on arrival.
 */
#include "objects/BulletItemControl.h"

#include "objects/HudFlight.h"
#include "persist/Counters.h"
#include "persist/GameDataController.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/AudioController.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

namespace {
const HudFlightTuning kFlight{BulletItemControl::kStartSpeed, BulletItemControl::kSpeedGainPerSecond,
                             BulletItemControl::kArriveMargin};
}  // namespace

void BulletItemControl::Start() {
    gameData = world().FindObjectOfType<GameDataController>();
    gameControl = world().FindObjectOfType<GameController>();
    bulletPos = world().Find("Bullet icon");
    speed = kStartSpeed;
    myCollider = GetComponent<eng::BoxCollider2D>();
}

void BulletItemControl::Update() {
    if (!isCollected) return;
    eng::Object* icon = bulletPos.get();
    // Without the icon no flight step runs; collect has already done its work by then.
    if (!icon) return;
    StepHudFlight(*this, *icon, kFlight, speed, distanceX, distanceY);
}

void BulletItemControl::collect() {
    // Already flying to the HUD: the bullet was counted once.
    if (isCollected) return;
    if (AudioController* a = AudioController::instance) a->BulletCollected();
    StartHudFlight(*this, gameControl.get(), myCollider.get());
    isCollected = true;
    // With no GameDataController in the world the item is still taken, but nothing is counted.
    if (GameDataController* data = gameData.get()) {
        data->bullet = SaturatingAdd(data->bullet, 1);
        data->UpdateData();
    }
}

void BulletItemControl::OnTriggerEnter2D(eng::Collider2D& other) {
    const eng::Object& o = other.gameObject();
    if (IsHeroTag(o)) collect();
    // Contact with something outside the two hero layers makes the collider solid, so the item can
    // rest on it; a later touch by the hero then arrives through OnCollisionEnter2D instead.
    if (o.layer() != PlayerController::kLayerHero && o.layer() != PlayerController::kLayerHurtHero)
        if (eng::BoxCollider2D* box = myCollider.get()) box->isTrigger = false;
}

void BulletItemControl::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (collision.gameObject && IsHeroTag(*collision.gameObject)) collect();
}

ENG_REGISTER(BulletItemControl) {
    t.field("gameData", &BulletItemControl::gameData);
    t.field("gameControl", &BulletItemControl::gameControl);
    t.field("bulletPos", &BulletItemControl::bulletPos);
    t.field("isCollected", &BulletItemControl::isCollected);
    t.field("distanceX", &BulletItemControl::distanceX);
    t.field("distanceY", &BulletItemControl::distanceY);
    t.field("speed", &BulletItemControl::speed);
    t.field("myCollider", &BulletItemControl::myCollider);
    t.property("IsCollected", &BulletItemControl::IsCollected);
}
