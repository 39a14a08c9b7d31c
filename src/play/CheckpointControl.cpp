/*
 * The first trigger contact with the object tagged Player reports to the game controller, shows
 * the flag and sets isFlagMove, which Update uses to raise the flag up to maxY. An ordinary post
 * then records itself for respawning, while the goal hands over to a coroutine. Start hides the
 * flag beforehand.
 */
#include "play/CheckpointControl.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "play/GameController.h"

ENG_REGISTER(CheckpointControl) {
    t.field("gameControl", &CheckpointControl::gameControl);
    t.field("flag", &CheckpointControl::flag);
    t.field("isFlagMove", &CheckpointControl::isFlagMove);
    t.field("minY", &CheckpointControl::minY);
    t.field("maxY", &CheckpointControl::maxY);
    t.field("isTriggered", &CheckpointControl::isTriggered);
}

void CheckpointControl::Start() {
    if (flag) flag->SetActive(false);
    isFlagMove = false;
    gameControl.reset(world().FindObjectOfType<GameController>());
}

void CheckpointControl::Update() {
    if (!flag) return;
    eng::Transform& tf = flag->transform();
    eng::Vector3 p = tf.position();
    // A flag placed outside its pole in the scene data snaps onto it.
    p.y = std::clamp(p.y, minY, std::max(minY, maxY));
    // The step comes after the clamp, so the flag can pass maxY by one frame's travel, about 0.08
    // at 60 frames per second. The next Update pulls it back.
    if (isFlagMove) p.y += kFlagRiseUnitsPerSecond * eng::Time::deltaTime();
    tf.setPosition(p);
    if (p.y >= maxY) isFlagMove = false;
}

void CheckpointControl::OnTriggerEnter2D(eng::Collider2D& other) {
    // Each post works once, so running back through an earlier one does not move the respawn point
    // back.
    if (isTriggered || !other.gameObject().CompareTag("Player")) return;
    isTriggered = true;
    // Instance() creates a controller when it finds none, so gc can be used without a test.
    GameController* gc = gameControl ? gameControl.get() : GameController::Instance();
    gc->CheckPointUnlock();
    if (flag) flag->SetActive(true);
    isFlagMove = true;
    if (gameObject().name() == kGoalName) {
        StartCoroutine(GoalRoutine());
    } else {
        gc->currentCheckpoint.reset(&gameObject());
    }
}

eng::Routine CheckpointControl::GoalRoutine() {
    co_await eng::WaitForSeconds(kGoalDelaySeconds);
    GameController* gc = gameControl ? gameControl.get() : GameController::Instance();
    gc->WinGame();
}
