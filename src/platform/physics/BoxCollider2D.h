#pragma once
#include "platform/physics/Collider2D.h"

namespace eng {

// A box centred on offset, size in the object's local units.
class BoxCollider2D : public Collider2D {
    ENG_COMPONENT(BoxCollider2D)
public:
    Vector2 size{1, 1};

protected:
    Vector2 shapeParams() const override { return size; }
    void makeShape(const ShapeBasis& basis, ShapeBuffer& out) const override;
};

}  // namespace eng
