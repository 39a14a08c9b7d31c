#include "objects/BulletItemControl.h"

#include "persist/GameDataController.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/AudioController.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

namespace {
bool isHero(const eng::Object& o) { return o.CompareTag("Player") || o.CompareTag("Bleed"); }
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
    if (!icon) return;
    const float dt = eng::Time::deltaTime();
    speed += dt * kSpeedGainPerSecond;
    const eng::Vector3 target = icon->transform().position();
    const eng::Vector3 at = transform().position();
    distanceX = target.x - at.x;
    distanceY = target.y - at.y;
    transform().Translate(eng::Vector3{distanceX, distanceY, 0} * (dt * speed), eng::Space::World);
    const eng::Vector3 now = transform().position();
    if (now.y >= target.y - kArriveMargin && now.x >= target.x - kArriveMargin) {
        world().Destroy(&gameObject());
        speed = kStartSpeed;
    }
}

void BulletItemControl::collect() {
    // Already flying to the HUD: the bullet was counted once.
    if (isCollected) return;
    if (AudioController* a = AudioController::instance) a->BulletCollected();
    if (GameController* control = gameControl.get()) control->CoinSelectedParticle(transform());
    if (eng::BoxCollider2D* box = myCollider.get()) box->isTrigger = true;
    if (auto* body = GetComponent<eng::Rigidbody2D>()) world().Destroy(body);
    isCollected = true;
    if (GameDataController* data = gameData.get()) {
        data->bullet += 1;
        data->UpdateData();
    }
}

void BulletItemControl::OnTriggerEnter2D(eng::Collider2D& other) {
    const eng::Object& o = other.gameObject();
    if (isHero(o)) collect();
    if (o.layer() != PlayerController::kLayerHero && o.layer() != PlayerController::kLayerHurtHero)
        if (eng::BoxCollider2D* box = myCollider.get()) box->isTrigger = false;
}

void BulletItemControl::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (collision.gameObject && isHero(*collision.gameObject)) collect();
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
