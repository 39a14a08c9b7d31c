/*
 * Answers ray, shape and point queries against the Box2D world of the current World, and holds the
 * layer collision matrix. A query rejects input Box2D can't handle, lets Box2D propose fixtures,
 * maps each one back to its Collider2D and drops those whose layer is outside the mask. Where
 * several colliders overlap, creation order decides, so results don't depend on Box2D's internal
 * tree. The matrix is shared by all physics worlds, so an edit that changes it refilters every one
 * of them.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {

constexpr int kLayers = 32;
constexpr unsigned kAllLayers = ~0u;
// An "endless" ray stops here; far beyond any level.
constexpr float kMaxRayLength = 1e5f;
// Half size of the box searched for colliders around a point.
constexpr float kPointSlop = 1e-4f;

// Row a has bit b set while layers a and b touch. Edits change both rows, so the matrix stays
// symmetric: ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5. All entries are spelled
// out because an omitted one would start at 0, a layer that touches nothing.
unsigned g_matrix[kLayers] = {kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
                              kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
                              kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
                              kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
                              kAllLayers, kAllLayers, kAllLayers, kAllLayers};

bool validLayer(int l) { return l >= 0 && l < kLayers; }

void refilterEverything() {
    for (PhysicsWorld* w : PhysicsWorld::all()) w->refilterAll();
}

// Null when the current world has no physics; queries then return an empty result.
PhysicsWorld* currentPhysics() {
    return World::current().findSystem<PhysicsWorld>();
}

// The cast turns the mask -1 into 32 set bits and keeps the shift free of sign extension. A mask
// of 6 (binary 110) accepts layers 1 and 2.
bool inMask(const Collider2D* c, int mask) {
    return c && ((static_cast<unsigned>(mask) >> c->gameObject().layer()) & 1u);
}

// Colliders whose fixtures overlap a shape placed at xf, in creation order.
void overlapShape(const b2Shape& shape, const b2Transform& xf, int mask, std::vector<Collider2D*>& out) {
    PhysicsWorld* pw = currentPhysics();
    if (!pw) return;
    struct Query : b2QueryCallback {
        const b2Shape* shape;
        const b2Transform* xf;
        int mask;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = PhysicsWorld::colliderOf(f);
            // Returning true keeps the query going; false would end it at this fixture.
            if (!inMask(c, mask)) return true;
            // The tree only compares bounding boxes, so the real shapes are tested here.
            if (b2TestOverlap(f->GetShape(), 0, shape, 0, f->GetBody()->GetTransform(), *xf)) out->push_back(c);
            return true;
        }
    } q;
    q.shape = &shape;
    q.xf = &xf;
    q.mask = mask;
    q.out = &out;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    pw->box2d().QueryAABB(&q, box);
    // Sorting makes the result repeatable and puts the earliest created collider first, which
    // firstOf relies on. It also brings equal pointers together, as std::unique needs.
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->creationIndex() < b->creationIndex();
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Collider2D* firstOf(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }

// Takes full sizes and hands Box2D half extents, so {-2, 0} becomes 1 by b2_linearSlop; the floor
// keeps a flat box a valid polygon. The angle is baked into the corners, so the transform used
// with it must have angle 0.
b2PolygonShape boxShape(Vector2 size, float angleDeg) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop), std::max(std::fabs(size.y) * 0.5f, b2_linearSlop),
                 b2Vec2(0, 0), angleDeg * Mathf::Deg2Rad);
    return box;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    PhysicsWorld* pw = currentPhysics();
    // Box2D asserts on a ray of non-finite or zero length; a query far from the origin can round
    // to one (y -3.2e9 plus a short ray is the same float), so such rays see nothing.
    if (!pw || !finite(origin) || !finite(direction) || std::isnan(distance)) return hit;
    const Vector2 dir = direction.normalized();
    if (!finite(dir) || dir == Vector2::zero || !(distance >= 0)) return hit;
    // Box2D's ray cast doesn't report a shape that contains the ray's start, so that case is
    // answered first. Distance and fraction stay 0.
    if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    // With an infinite distance, fraction is relative to this cap: a hit 50 units away gets
    // 0.0005.
    const float length = std::isfinite(distance) ? distance : kMaxRayLength;
    if (length <= 0) return hit;
    struct Ray : b2RayCastCallback {
        int mask;
        RaycastHit2D* hit;
        // Fixtures arrive in no particular order. The return value steers Box2D: -1 ignores the
        // fixture, a fraction clips the ray there.
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = PhysicsWorld::colliderOf(f);
            if (!inMask(c, mask)) return -1;  // look through it
            if (!hit->collider || fraction < hit->fraction) {
                hit->collider = c;
                hit->point = {point.x, point.y};
                hit->normal = {normal.x, normal.y};
                hit->fraction = fraction;
            }
            return fraction;  // only nearer fixtures from now on
        }
    } ray;
    ray.mask = layerMask;
    ray.hit = &hit;
    const b2Vec2 from(origin.x, origin.y);
    const b2Vec2 to(origin.x + dir.x * length, origin.y + dir.y * length);
    if (!to.IsValid() || !((to - from).LengthSquared() > 0.0f)) return hit;
    pw->box2d().RayCast(&ray, from, to);
    if (hit.collider) hit.distance = hit.fraction * length;
    return hit;
}

// Equal points give no direction, so the result is empty even when they lie inside a collider.
RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    const Vector2 d = end - start;
    return Raycast(start, d, d.magnitude(), layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 centre, float radius, int layerMask) {
    return firstOf(OverlapCircleAll(centre, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    if (!finite(centre) || !std::isfinite(radius)) return out;
    b2CircleShape circle;
    // A negative radius counts as positive and a zero one as a tiny circle, so neither is an
    // error.
    circle.m_radius = std::max(std::fabs(radius), b2_linearSlop);
    b2Transform xf;
    xf.Set(b2Vec2(centre.x, centre.y), 0);
    overlapShape(circle, xf, layerMask, out);
    return out;
}

Collider2D* Physics2D::OverlapBox(Vector2 centre, Vector2 size, float angle, int layerMask) {
    return firstOf(OverlapBoxAll(centre, size, angle, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 centre, Vector2 size, float angle, int layerMask) {
    std::vector<Collider2D*> out;
    if (!finite(centre) || !finite(size) || !std::isfinite(angle)) return out;
    const b2PolygonShape box = boxShape(size, angle);
    b2Transform xf;
    xf.Set(b2Vec2(centre.x, centre.y), 0);
    overlapShape(box, xf, layerMask, out);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsWorld* pw = currentPhysics();
    if (!pw || !finite(point)) return nullptr;
    struct Query : b2QueryCallback {
        b2Vec2 p;
        int mask;
        Collider2D* best = nullptr;
        // TestPoint decides; the small box around the point only gathers candidates. Keeping the
        // lowest creation index gives the same winner as the sorted queries without building a
        // list.
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = PhysicsWorld::colliderOf(f);
            if (inMask(c, mask) && f->TestPoint(p) && (!best || c->creationIndex() < best->creationIndex())) best = c;
            return true;
        }
    } q;
    q.p.Set(point.x, point.y);
    q.mask = layerMask;
    b2AABB box;
    box.lowerBound.Set(point.x - kPointSlop, point.y - kPointSlop);
    box.upperBound.Set(point.x + kPointSlop, point.y + kPointSlop);
    pw->box2d().QueryAABB(&q, box);
    return q.best;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) return;
    // Comparing row a is enough: by symmetry, row b changes only when row a does. Repeating a
    // setting therefore skips the refilter.
    const unsigned before = g_matrix[a];
    if (ignore) {
        g_matrix[a] &= ~(1u << b);
        g_matrix[b] &= ~(1u << a);
    } else {
        g_matrix[a] |= 1u << b;
        g_matrix[b] |= 1u << a;
    }
    if (g_matrix[a] != before) refilterEverything();
}

// An out-of-range layer reads as not ignored, matching the full mask layerCollisionMask returns
// for it.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return false;
    return !((g_matrix[a] >> b) & 1u);
}

void Physics2D::ResetLayerCollisions() {
    bool changed = false;
    for (unsigned& row : g_matrix) {
        changed |= row != kAllLayers;
        row = kAllLayers;
    }
    if (changed) refilterEverything();
}

unsigned Physics2D::layerCollisionMask(int layer) { return validLayer(layer) ? g_matrix[layer] : kAllLayers; }

// Without physics in the current world this reports the default gravity.
Vector2 Physics2D::gravity() {
    PhysicsWorld* pw = currentPhysics();
    return pw ? pw->gravity() : Vector2{0, PhysicsWorld::kGravityY};
}

void Physics2D::setGravity(Vector2 g) { PhysicsWorld::of(World::current()).setGravity(g); }

}  // namespace eng
