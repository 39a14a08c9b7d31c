#include "objects/BrigdeController.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

void BrigdeController::FixedUpdate() {
    if (isMove) transform().Translate(eng::Vector3{0, -kSinkSpeed, 0} * eng::Time::deltaTime());
}

// A hurt hero is tagged "Bleed": it neither starts nor stops the bridge.
void BrigdeController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) isMove = true;
}

void BrigdeController::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) isMove = false;
}

ENG_REGISTER(BrigdeController) { t.field("isMove", &BrigdeController::isMove); }
