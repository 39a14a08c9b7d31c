/*
 * Sets a timed removal at start, then steps once per frame, so the egg's speed follows the frame
 * rate.
 */
#include "enemies/ChickenBulletController.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

ENG_REGISTER(ChickenBulletController) {}

void ChickenBulletController::Start() { world().Destroy(&gameObject(), kLifeSeconds); }

void ChickenBulletController::Update() { transform().Translate(eng::Vector3{-kStepPerFrame, 0, 0}); }
