/*
 * Draws a rope to the object on each physics step and, unless isNormal is set, moves the object
 * along its points through PointChain. Start prepares the chain, so it must run before the first
 * Step.
 */
#include "objects/SpringJointController.h"

#include "objects/RopeLine.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"

PointChain::State SpringJointController::chain() {
    // The values are matched to State by position, so their order must follow State's.
    return {listPoint, startPoint, endPoint, currentPoint, indexPoint, startTime, duration, direction};
}

void SpringJointController::Start() {
    if (!isNormal) PointChain::Begin(chain(), transform());
}

void SpringJointController::FixedUpdate() {
    // Made on the first step if the field is empty; a line assigned beforehand is used as it is,
    // without mat.
    if (!lineRenderer) lineRenderer = RopeLine::Make(*this, mat);
    // Drawn before the chain step, so the rope ends where the previous step left the object.
    RopeLine::Stretch(*lineRenderer, posLine, transform().position());
    if (!isNormal) PointChain::Step(chain(), transform());
}

ENG_REGISTER(SpringJointController) {
    t.field("mat", &SpringJointController::mat);
    t.field("lineRenderer", &SpringJointController::lineRenderer);
    t.field("startVertex", &SpringJointController::startVertex);
    t.field("posLine", &SpringJointController::posLine);
    t.field("listPoint", &SpringJointController::listPoint);
    t.field("startPoint", &SpringJointController::startPoint);
    t.field("endPoint", &SpringJointController::endPoint);
    t.field("currentPoint", &SpringJointController::currentPoint);
    t.field("indexPoint", &SpringJointController::indexPoint);
    t.field("startTime", &SpringJointController::startTime);
    t.field("duration", &SpringJointController::duration);
    t.field("direction", &SpringJointController::direction);
    t.field("isNormal", &SpringJointController::isNormal);
}
