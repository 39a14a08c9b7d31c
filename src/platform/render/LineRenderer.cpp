/*
 * Puts the line on the world's Renderer when enabled and takes it off when disabled, and gives
 * bounds-checked access to its points. A bad index is ignored on write and reads as zero, so
 * worldPoint still transforms that zero when the points are in object space.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/World.h"
#include "platform/render/EnabledField.h"
#include "platform/render/Renderer.h"

namespace eng {

ENG_REGISTER(LineRenderer) {
    t.field("positions", &LineRenderer::positions);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("startWidth", &LineRenderer::startWidth);
    t.field("endWidth", &LineRenderer::endWidth);
    t.field("color", &LineRenderer::color);
    t.field("sortingLayerName", &LineRenderer::sortingLayerName);
    t.field("sortingOrder", &LineRenderer::sortingOrder);
    addEnabledField("LineRenderer");
}

void LineRenderer::OnEnable() { world().system<Renderer>().add(this); }

void LineRenderer::OnDisable() {
    if (auto* r = world().findSystem<Renderer>()) r->remove(this);
}

// Negative counts empty the list; cast straight to size_t, -1 would ask for an enormous vector.
// Shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3{};
}

Vector3 LineRenderer::worldPoint(int index) const {
    const Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace eng
