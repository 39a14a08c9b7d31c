#pragma once
#include "platform/physics/Collider2D.h"

namespace eng {

// A circle centred on offset; the radius scales by the larger of the object's x and y scales.
class CircleCollider2D : public Collider2D {
    ENG_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;

protected:
    Vector2 shapeParams() const override { return {radius, 0}; }
    void makeShape(const ShapeBasis& basis, ShapeBuffer& out) const override;
};

}  // namespace eng
