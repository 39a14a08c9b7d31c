/*
 * Turns a parent rectangle plus anchors, pivot and sizeDelta into the element's own rectangle and
 * a local position for its Transform. The Transform is both output and input: each layout
 * remembers the position it wrote, and a later difference counts as a move and is folded into
 * anchoredPosition. The world-space queries therefore run UiSystem's layoutChain before reading
 * rect_ or the Transform.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace eng {
namespace {
// Below this (reference pixels) a difference between the written and the current local position is
// float noise from world-space round trips, not a move by game code.
constexpr float kMoveEpsilonPx = 1e-3f;
}  // namespace

void RectTransform::applyLayout(const UiRect& p) {
    Transform& t = transform();
    Vector3 local = t.localPosition();
    // Without hasWritten_ the first layout would take the Transform's starting position for a move
    // and shift the element by it.
    if (hasWritten_ && (std::fabs(local.x - written_.x) > kMoveEpsilonPx || std::fabs(local.y - written_.y) > kMoveEpsilonPx)) {
        anchoredPosition += Vector2{local.x - written_.x, local.y - written_.y};
    }
    const Vector2 aMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    const Vector2 aMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    // With a parent from x -400 to 400, anchors 0 and 1, sizeDelta.x -20 and pivot 0.5, the width
    // is 780 and rect_ runs from -390 to 390, 10 in from each side.
    const Vector2 size = (aMax - aMin) + sizeDelta;
    const Vector2 anchorRef{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    const Vector2 pos = anchorRef + anchoredPosition;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    t.setLocalPosition({pos.x, pos.y, local.z});
    written_ = pos;
    hasWritten_ = true;
}

Vector3 RectTransform::worldPosition() {
    world().system<UiSystem>().layoutChain(gameObject());
    return transform().position();
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) {
    world().system<UiSystem>().layoutChain(gameObject());
    const Transform& t = transform();
    corners[0] = t.TransformPoint({rect_.x, rect_.y, 0});
    corners[1] = t.TransformPoint({rect_.x, rect_.yMax(), 0});
    corners[2] = t.TransformPoint({rect_.xMax(), rect_.yMax(), 0});
    corners[3] = t.TransformPoint({rect_.xMax(), rect_.y, 0});
}

// The pivot can keep its value, because applyLayout moves anchorRef along with it.
void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

ENG_REGISTER(RectTransform) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace eng
