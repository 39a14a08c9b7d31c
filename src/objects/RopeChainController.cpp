/*
 * Keeps the state of a walk along points in its own registered fields and leaves the movement to
 * PointChain.
 */
#include "objects/RopeChainController.h"

#include "platform/core/Transform.h"

// The order must match PointChain::State: several neighbours share a type, so a swap would still
// compile. The references let Begin and Step update this component directly.
PointChain::State RopeChainController::chain() {
    return {listPoint, startPoint, endPoint, currentPoint, indexPoint, startTime, duration, direction};
}

void RopeChainController::Start() { PointChain::Begin(chain(), transform()); }

void RopeChainController::FixedUpdate() { PointChain::Step(chain(), transform()); }

ENG_REGISTER(RopeChainController) {
    t.field("listPoint", &RopeChainController::listPoint);
    t.field("startPoint", &RopeChainController::startPoint);
    t.field("endPoint", &RopeChainController::endPoint);
    t.field("currentPoint", &RopeChainController::currentPoint);
    t.field("indexPoint", &RopeChainController::indexPoint);
    t.field("startTime", &RopeChainController::startTime);
    t.field("duration", &RopeChainController::duration);
    t.field("direction", &RopeChainController::direction);
}
