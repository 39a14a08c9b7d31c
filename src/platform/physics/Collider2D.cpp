/*
 * Registers the shared collider fields and answers bounds, touch and point queries from the
 * fixture that PhysicsWorld attaches. Without a fixture the collider is not simulated: the touch
 * and point tests then return false and bounds() shrinks to a point. The touch tests walk the
 * contact list of the whole body, which may carry several colliders, so they pick out this
 * fixture's contacts themselves.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {
bool layerInMask(const Collider2D& c, int mask) {
    // The unsigned cast turns mask -1 into all ones and keeps the shift logical; mask 4 matches
    // layer 2 alone.
    return (static_cast<unsigned>(mask) >> c.gameObject().layer()) & 1u;
}
}  // namespace

const TypeInfo& Collider2D::staticType() {
    // Not in the registry: data adds BoxCollider2D or CircleCollider2D, which inherit these fields.
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = "Collider2D";
        TypeBuilder<Collider2D> t(i);
        t.field("isTrigger", &Collider2D::isTrigger);
        t.field("offset", &Collider2D::offset);
        t.field("friction", &Collider2D::friction);
        t.field("bounciness", &Collider2D::bounciness);
        return i;
    }();
    return info;
}

void Collider2D::Awake() { physics_ = &PhysicsWorld::of(world()); }

Bounds2D Collider2D::bounds() const {
    if (!fixture_) {
        const Vector2 p = transform().position();
        return {p, p};
    }
    b2AABB box;
    fixture_->GetShape()->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
    // Box2D pads polygons with a thin skin; report the shape as authored.
    const float skin = fixture_->GetType() == b2Shape::e_polygon ? b2_polygonRadius : 0.0f;
    return {{box.lowerBound.x + skin, box.lowerBound.y + skin}, {box.upperBound.x - skin, box.upperBound.y - skin}};
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!fixture_ || !other.fixture_) return false;
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next) {
        const b2Contact* k = e->contact;
        // A listed contact may mean that just the padded boxes meet, so the touching flag decides.
        if (!k->IsTouching()) continue;
        const b2Fixture* a = k->GetFixtureA();
        const b2Fixture* b = k->GetFixtureB();
        if ((a == fixture_ && b == other.fixture_) || (a == other.fixture_ && b == fixture_)) return true;
    }
    return false;
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    if (!fixture_) return false;
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next) {
        const b2Contact* k = e->contact;
        if (!k->IsTouching()) continue;
        const b2Fixture* mine = k->GetFixtureA();
        const b2Fixture* theirs = k->GetFixtureB();
        // Box2D may put this fixture on either side. After the swap it is in mine, unless the
        // contact belongs to another collider on the same body.
        if (theirs == fixture_) std::swap(mine, theirs);
        if (mine != fixture_) continue;
        const Collider2D* other = PhysicsWorld::colliderOf(theirs);
        if (other && layerInMask(*other, layerMask)) return true;
    }
    return false;
}

bool Collider2D::OverlapPoint(Vector2 p) const { return fixture_ && fixture_->TestPoint(b2Vec2(p.x, p.y)); }

}  // namespace eng
