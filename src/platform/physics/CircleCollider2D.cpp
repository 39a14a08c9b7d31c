/*
 * Turns the radius and offset into a Box2D circle in the body's frame, and registers the radius
 * beside the inherited collider fields.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ShapeBuffer.h"

namespace eng {

namespace {
constexpr float kMinRadius = 0.005f;
}  // namespace

ENG_REGISTER(CircleCollider2D) {
    t.inherit<Collider2D>();
    t.field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::makeShape(const ShapeBasis& m, ShapeBuffer& out) const {
    const Vector2 c = m.apply(offset);
    // (a, c) and (b, d) are the mapped x and y axes; with lengths 2 and 3, radius 0.5 becomes 1.5.
    const float scale = std::max(std::hypot(m.a, m.c), std::hypot(m.b, m.d));
    out.circle.m_p.Set(c.x, c.y);
    out.circle.m_radius = std::max(std::fabs(radius) * scale, kMinRadius);
    out.shape = &out.circle;
}

}  // namespace eng
