#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/physics/ShapeBuffer.h"

namespace eng {

namespace {
// Box2D welds vertices closer than half its linear slop; keep every box clearly larger.
constexpr float kMinHalfExtent = 0.005f;
// Basis terms this small count as zero, so mirrored and unturned boxes stay exact boxes.
constexpr float kAxisTolerance = 1e-6f;

float halfExtent(float v) { return std::max(std::fabs(v), kMinHalfExtent); }
}  // namespace

ENG_REGISTER(BoxCollider2D) {
    t.inherit<Collider2D>();
    t.field("size", &BoxCollider2D::size);
}

void BoxCollider2D::makeShape(const ShapeBasis& m, ShapeBuffer& out) const {
    const float hx = std::fabs(size.x) * 0.5f;
    const float hy = std::fabs(size.y) * 0.5f;
    const Vector2 c = m.apply(offset);
    out.shape = &out.polygon;
    if (std::fabs(m.b) <= kAxisTolerance && std::fabs(m.c) <= kAxisTolerance) {
        out.polygon.SetAsBox(halfExtent(m.a * hx), halfExtent(m.d * hy), b2Vec2(c.x, c.y), 0);
        return;
    }
    if (std::fabs(m.a) <= kAxisTolerance && std::fabs(m.d) <= kAxisTolerance) {
        out.polygon.SetAsBox(halfExtent(m.b * hy), halfExtent(m.c * hx), b2Vec2(c.x, c.y), 0);
        return;
    }
    // Turned or sheared by the object chain: the box becomes a parallelogram.
    const Vector2 ex{m.a * hx, m.c * hx};
    const Vector2 ey{m.b * hy, m.d * hy};
    const float area = std::fabs(ex.x * ey.y - ex.y * ey.x) * 4;
    if (area < 4 * kMinHalfExtent * kMinHalfExtent) {
        out.polygon.SetAsBox(kMinHalfExtent, kMinHalfExtent, b2Vec2(c.x, c.y), 0);
        return;
    }
    const b2Vec2 pts[4] = {b2Vec2(c.x - ex.x - ey.x, c.y - ex.y - ey.y), b2Vec2(c.x + ex.x - ey.x, c.y + ex.y - ey.y),
                           b2Vec2(c.x + ex.x + ey.x, c.y + ex.y + ey.y), b2Vec2(c.x - ex.x + ey.x, c.y - ex.y + ey.y)};
    out.polygon.Set(pts, 4);
}

}  // namespace eng
