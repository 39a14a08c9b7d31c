/*
 * Turns the axe away from its pivot each frame, keeps the rope stretched to it and makes the hero
 * bleed on touch. The hero is looked up once in Start and tested again at each hit.
 */
#include "objects/AxeController.h"

#include "objects/RopeLine.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "player/PlayerController.h"

void AxeController::Start() { player = world().FindObjectOfType<PlayerController>(); }

void AxeController::Update() {
    if (const eng::Object* pivot = fixedPoint.get()) {
        currentVector = transform().position() - pivot->transform().position();
        angle = eng::Vector3::Angle(currentVector, eng::Vector3::down);
        // The angle to straight down carries no side, so the sign comes from x: an offset of (-1,
        // -1) measures 45 and becomes -45.
        if (currentVector.x < 0) angle = -angle;
        transform().setEulerAngles({0, 0, angle});
    }
    // Made on the first Update, and made again if the reference is ever found empty.
    if (!lineRenderer) lineRenderer = RopeLine::Make(*this, mat);
    RopeLine::Stretch(*lineRenderer, posLine, transform().position());
}

void AxeController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PlayerController* hero = player.get();
    // The collider's tag only admits the touch; the hit goes to the hero found in Start.
    if (hero && !hero->IsUnDying()) hero->Bleed(1);
}

ENG_REGISTER(AxeController) {
    t.field("fixedPoint", &AxeController::fixedPoint);
    t.field("currentVector", &AxeController::currentVector);
    t.field("angle", &AxeController::angle);
    t.field("player", &AxeController::player);
    t.field("mat", &AxeController::mat);
    t.field("lineRenderer", &AxeController::lineRenderer);
    t.field("startVertex", &AxeController::startVertex);
    t.field("posLine", &AxeController::posLine);
}
