/*
 * Creates the rope's line on the first physics step that finds none, then stretches it again on
 * each step, so it follows both posLine and this object.
 */
#include "objects/LineRendererControl.h"

#include "objects/RopeLine.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"

void LineRendererControl::FixedUpdate() {
    if (!lineRenderer) lineRenderer = RopeLine::Make(*this, mat);
    RopeLine::Stretch(*lineRenderer, posLine, transform().position());
}

ENG_REGISTER(LineRendererControl) {
    t.field("mat", &LineRendererControl::mat);
    t.field("lineRenderer", &LineRendererControl::lineRenderer);
    t.field("startVertex", &LineRendererControl::startVertex);
    t.field("posLine", &LineRendererControl::posLine);
}
