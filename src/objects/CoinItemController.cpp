#include "objects/CoinItemController.h"

#include <cmath>

#include "persist/GameDataController.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/AudioController.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

namespace {
constexpr int kHeroLayer = PlayerController::kLayerHero;
constexpr int kHurtHeroLayer = PlayerController::kLayerHurtHero;

bool isHero(const eng::Object& o) { return o.CompareTag("Player") || o.CompareTag("Bleed"); }
}  // namespace

void CoinItemController::Start() {
    gameData = world().FindObjectOfType<GameDataController>();
    gameControl = world().FindObjectOfType<GameController>();
    player = world().FindObjectOfType<PlayerController>();
    coinPos = world().Find("Coin icon");
    speed = kStartSpeed;
    myCollider = GetComponent<eng::BoxCollider2D>();
}

void CoinItemController::Update() {
    const float dt = eng::Time::deltaTime();
    if (isCollected) {
        if (eng::Object* icon = coinPos.get()) {
            speed += dt * kSpeedGainPerSecond;
            const eng::Vector3 target = icon->transform().position();
            const eng::Vector3 at = transform().position();
            distanceX = target.x - at.x;
            distanceY = target.y - at.y;
            // The offset is a world one, so the step is too (a coin that was turned still flies straight).
            transform().Translate(eng::Vector3{distanceX, distanceY, 0} * (dt * speed), eng::Space::World);
            const eng::Vector3 now = transform().position();
            if (now.y >= target.y - kArriveMargin && now.x >= target.x - kArriveMargin) {
                world().Destroy(&gameObject());
                speed = kStartSpeed;
                return;
            }
        }
    }
    PlayerController* hero = player.get();
    if (hero && hero->IsMagnet() && isMove) {
        const eng::Vector3 h = hero->transform().position();
        const eng::Vector3 at = transform().position();
        const float dx = h.x - at.x;
        const float dy = h.y - at.y;
        // A square reach, not a circle.
        if (std::fabs(dx) <= kMagnetReach && std::fabs(dy) <= kMagnetReach)
            transform().Translate(eng::Vector3{dx, dy, 0} * (dt * speed * kMagnetPull), eng::Space::World);
    }
}

void CoinItemController::collect() {
    // A coin already on its way to the HUD (taken before, or counted by its spawner) adds nothing.
    if (isCollected) return;
    isMove = false;
    if (AudioController* a = AudioController::instance) a->CoinCollected();
    if (GameController* control = gameControl.get()) control->CoinSelectedParticle(transform());
    if (eng::BoxCollider2D* box = myCollider.get()) box->isTrigger = true;
    // From now on only the flight moves the coin.
    if (auto* body = GetComponent<eng::Rigidbody2D>()) world().Destroy(body);
    isCollected = true;
    if (GameDataController* data = gameData.get()) data->AddCoin(1);
}

void CoinItemController::OnTriggerEnter2D(eng::Collider2D& other) {
    const eng::Object& o = other.gameObject();
    if (isHero(o)) collect();
    // Coins thrown out as triggers come to rest on the first solid thing that is not the hero.
    if (o.layer() != kHeroLayer && o.layer() != kHurtHeroLayer && !o.CompareTag("Player"))
        if (eng::BoxCollider2D* box = myCollider.get()) box->isTrigger = false;
}

void CoinItemController::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (collision.gameObject && isHero(*collision.gameObject)) collect();
}

ENG_REGISTER(CoinItemController) {
    t.field("gameData", &CoinItemController::gameData);
    t.field("gameControl", &CoinItemController::gameControl);
    t.field("player", &CoinItemController::player);
    t.field("coinPos", &CoinItemController::coinPos);
    t.field("isCollected", &CoinItemController::isCollected);
    t.field("distanceX", &CoinItemController::distanceX);
    t.field("distanceY", &CoinItemController::distanceY);
    t.field("speed", &CoinItemController::speed);
    t.field("isMove", &CoinItemController::isMove);
    t.field("myCollider", &CoinItemController::myCollider);
    t.property("IsCollected", &CoinItemController::IsCollected);
    t.method("SetIsCollected", &CoinItemController::SetIsCollected);
}
