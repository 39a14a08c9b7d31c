/*
 * Shifts its object by the registered speed in each physics step.
 */
#include "objects/RunnerLevel.h"

#include "platform/core/Object.h"

void RunnerLevel::FixedUpdate() { transform().Translate(eng::Vector3{speed, 0, 0}); }

ENG_REGISTER(RunnerLevel) { t.field("speed", &RunnerLevel::speed); }
