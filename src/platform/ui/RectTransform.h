#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {

// A rectangle in a parent's local space, in reference pixels (y up), relative to the owner's pivot.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// Layout of a UI element against its parent's rectangle, in reference pixels of its canvas.
// The anchors are fractions of the parent rectangle; the element's corners sit sizeDelta/2 outside
// the anchor area (so with equal anchors sizeDelta is simply the size), and its pivot sits
// anchoredPosition away from the anchor point. The layout pass writes the pivot into the object's
// Transform (local position in the parent's reference pixels); moving that Transform from code moves
// the element (the pass turns the move into anchoredPosition).
class RectTransform : public Component {
    ENG_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Own rectangle relative to the pivot, from the last layout (reference pixels).
    const UiRect& rect() const { return rect_; }
    // Lays out the chain from the canvas down to this element with the main camera as it is now and
    // returns the pivot's world position (units). Outside a canvas: the Transform's position.
    Vector3 worldPosition();
    // World positions (units) of the corners, bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]);
    // Sets anchors, pivot and position so the element covers its parent exactly.
    void stretchToParent();

private:
    friend class UiSystem;
    // Applies the layout against parent (rect relative to the parent's pivot): adopts an outside move
    // of the Transform, then writes the Transform.
    void applyLayout(const UiRect& parent);
    UiRect rect_;
    Vector2 written_{0, 0};
    bool hasWritten_ = false;
};

}  // namespace eng
