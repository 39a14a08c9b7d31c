/*
 * Creates a two-point line as a child of an owner object and moves its ends: callers keep the line
 * that Make returns and pass it to Stretch whenever the ends move.
 */
#include "objects/RopeLine.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"

namespace RopeLine {

eng::LineRenderer* Make(eng::Component& owner, const eng::Color& mat) {
    eng::World& world = owner.world();
    eng::Object* obj = world.CreateObject("Line", &owner.gameObject());
    obj->setTag(kTag);
    auto* line = obj->AddComponent<eng::LineRenderer>();
    // The new object already has the tag, so the search covers it too and gives it its layer.
    for (eng::Object* o : world.FindGameObjectsWithTag(kTag))
        if (auto* other = o->GetComponent<eng::LineRenderer>()) {
            other->sortingLayerName = kSortingLayer;
            other->sortingOrder = 0;
        }
    line->color = mat;
    line->SetPositionCount(2);
    line->SetWidth(kWidth, kWidth);
    line->useWorldSpace = true;
    return line;
}

void Stretch(eng::LineRenderer& line, const eng::Ref<eng::Object>& posLine, const eng::Vector3& hanging) {
    // With the anchor gone, point 0 keeps its last position while point 1 still follows.
    if (const eng::Object* anchor = posLine.get()) line.SetPosition(0, anchor->transform().position());
    line.SetPosition(1, hanging + eng::Vector3{0, kEndLift, 0});
}

}  // namespace RopeLine
