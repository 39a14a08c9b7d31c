/*
 * Counts a coin once on hero contact and flies it to the HUD icon, and before that lets a magnet
 * hero draw it in. Start resolves the scene objects, the contact handlers call collect, and Update
 * runs the flight or the magnet pull. isCollected guards the count and enables the flight, while
 * isMove permits the pull.
 */
#include "objects/CoinItemController.h"

#include <cmath>

#include "objects/HudFlight.h"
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

const HudFlightTuning kFlight{CoinItemController::kStartSpeed, CoinItemController::kSpeedGainPerSecond,
                             CoinItemController::kArriveMargin};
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
    // The flight goes first, and a true result ends the update before the magnet code touches the
    // coin again.
    if (isCollected)
        if (eng::Object* icon = coinPos.get())
            if (StepHudFlight(*this, *icon, kFlight, speed, distanceX, distanceY)) return;
    PlayerController* hero = player.get();
    if (hero && hero->IsMagnet() && isMove) {
        const eng::Vector3 h = hero->transform().position();
        const eng::Vector3 at = transform().position();
        // The pull is proportional to the remaining gap, so it weakens as the coin nears the hero.
        // A hero 2 right and 1 up gives a step along (2, 1), scaled by frame time, speed and
        // kMagnetPull.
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
    // Ends the magnet pull, which would otherwise drag the coin toward the hero while it flies to
    // the icon.
    isMove = false;
    if (AudioController* a = AudioController::instance) a->CoinCollected();
    StartHudFlight(*this, gameControl.get(), myCollider.get());
    isCollected = true;
    // Reached once per coin thanks to the guard above; without a data object the coin still flies
    // but adds nothing.
    if (GameDataController* data = gameData.get()) data->AddCoin(1);
}

// The hero can be met as a trigger or, once the coin has turned solid, as a collision, so both
// handlers lead to collect.
void CoinItemController::OnTriggerEnter2D(eng::Collider2D& other) {
    const eng::Object& o = other.gameObject();
    if (IsHeroTag(o)) collect();
    // Coins thrown out as triggers come to rest on the first solid thing that is not the hero.
    if (o.layer() != kHeroLayer && o.layer() != kHurtHeroLayer && !o.CompareTag("Player"))
        if (eng::BoxCollider2D* box = myCollider.get()) box->isTrigger = false;
}

void CoinItemController::OnCollisionEnter2D(eng::Collision2D& collision) {
    // The other object is tested for null before its tag is read.
    if (collision.gameObject && IsHeroTag(*collision.gameObject)) collect();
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
    // Registered so the flag can also be set by name; once true, collect ignores the coin and
    // Update starts flying it.
    t.method("SetIsCollected", &CoinItemController::SetIsCollected);
}
