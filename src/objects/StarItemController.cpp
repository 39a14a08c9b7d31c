#include "objects/StarItemController.h"

#include "persist/GameDataController.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleBurst.h"
#include "play/AudioController.h"

void StarItemController::Start() { gameData = world().FindObjectOfType<GameDataController>(); }

void StarItemController::Update() {
    const float dt = eng::Time::deltaTime();
    // The first swing is half as long as the later ones, so the star rocks evenly about its start angle.
    if (timeDirection >= 0) {
        timeDirection -= dt;
    } else {
        direction = -direction;
        timeDirection = kSwingSeconds;
    }
    transform().Rotate(eng::Vector3{0, 0, dt * kSwingDegreesPerSecond * static_cast<float>(direction)});
}

void StarItemController::OnTriggerEnter2D(eng::Collider2D& other) {
    const eng::Object& o = other.gameObject();
    if (!o.CompareTag("Player") && !o.CompareTag("Bleed")) return;
    // Two hero contacts in one step would otherwise count the star twice before it is hidden.
    if (!gameObject().activeInHierarchy()) return;
    if (AudioController* a = AudioController::instance) a->StarCollected();
    if (eng::ParticleBurst* burst = starParticle.get()) {
        burst->transform().setPosition(transform().position());
        burst->Play();
    }
    if (GameDataController* data = gameData.get()) data->AddStarInLevel(1);
    if (eng::Object* slot = starCollected.get()) slot->SetActive(true);
    gameObject().SetActive(false);
}

ENG_REGISTER(StarItemController) {
    t.field("timeDirection", &StarItemController::timeDirection);
    t.field("direction", &StarItemController::direction);
    t.field("starCollected", &StarItemController::starCollected);
    t.field("gameData", &StarItemController::gameData);
    t.field("starParticle", &StarItemController::starParticle);
}
