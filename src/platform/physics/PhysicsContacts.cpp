// Contacts: Box2D's callbacks only record them; they are delivered after the step, to both sides.
#include <algorithm>

#include <box2d/box2d.h>

#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace eng {

namespace {

Vector2 toVec(const b2Vec2& v) { return {v.x, v.y}; }
bool involves(const auto& r, const Collider2D* c) { return r.a == c || r.b == c; }

}  // namespace

// Stands in for Box2D's default filter, so fixture category and mask bits play no part. One row is
// enough because Physics2D keeps the matrix symmetric, whichever fixture Box2D names first. A
// fixture without a collider passes.
bool PhysicsWorld::shouldCollide(const b2Fixture* fa, const b2Fixture* fb) const {
    const Collider2D* a = colliderOf(fa);
    const Collider2D* b = colliderOf(fb);
    if (!a || !b) return true;
    return (Physics2D::layerCollisionMask(a->gameObject().layer()) >> b->gameObject().layer()) & 1u;
}

// Copies what delivery needs, because the manifold changes later and Box2D's world is locked while
// it steps. Also runs outside the step: destroying a touching fixture or disabling its body ends
// its contacts at once.
void PhysicsWorld::record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactRecord r;
    r.a = colliderOf(fa);
    r.b = colliderOf(fb);
    if (!r.a || !r.b) return;
    r.begin = begin;
    // One sensor is enough to make the pair a trigger contact, for which no points, normal or
    // velocity are filled in.
    r.trigger = fa->IsSensor() || fb->IsSensor();
    if (!r.trigger) {
        const b2Body* ba = fa->GetBody();
        const b2Body* bb = fb->GetBody();
        // An ending contact has no points to use, so its velocity is taken at body A's centre of
        // mass.
        b2Vec2 at = ba->GetWorldCenter();
        if (begin) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            r.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            // Box2D's normal runs from A to B; deliverSide() turns it for the receiver.
            r.normal = toVec(wm.normal);
            for (int k = 0; k < r.pointCount; ++k) {
                r.points[k] = toVec(wm.points[k]);
                r.separations[k] = wm.separations[k];
            }
            if (r.pointCount > 0) at = wm.points[0];
        }
        // B minus A. On a begin this is read before the solver answers the contact, so it is the
        // speed of approach.
        r.relativeVelocity = toVec(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
    }
    incoming_.push_back(r);
}

void PhysicsWorld::dispatch() {
    if (incoming_.empty()) return;
    // Whatever the callbacks end (objects switched off, colliders rebuilt) waits for the next step.
    working_.swap(incoming_);
    // Must come before delivery: once an exit has gone out, the enter that undoes it can no longer
    // be dropped.
    cancelChurn(working_);
    for (size_t i = 0; i < working_.size(); ++i) deliver(working_, i);
    working_.clear();
}

// Drops an end followed by a begin of the same pair, which is what rebuilding a fixture in place
// produces. A begin followed by an end is a real short touch and stays. From end, begin, end the
// first two cancel and the last end is delivered.
void PhysicsWorld::cancelChurn(std::vector<ContactRecord>& list) {
    bool anyBegin = false, anyEnd = false;
    for (const auto& r : list) (r.begin ? anyBegin : anyEnd) = true;
    if (!anyBegin || !anyEnd) return;
    churn_.clear();
    for (uint32_t i = 0; i < list.size(); ++i) {
        // A rebuilt fixture may swap sides in the contact, so the pair is keyed by address order.
        // The trigger flag is in the key too: switching isTrigger while touching still yields a
        // collision exit and a trigger enter.
        const Collider2D* lo = std::min(list[i].a, list[i].b, std::less<>());
        const Collider2D* hi = std::max(list[i].a, list[i].b, std::less<>());
        churn_.push_back({lo, hi, list[i].trigger, i});
    }
    auto key = [](const ChurnKey& k) { return std::tuple(reinterpret_cast<uintptr_t>(k.lo), reinterpret_cast<uintptr_t>(k.hi), k.trigger); };
    std::sort(churn_.begin(), churn_.end(), [&](const ChurnKey& x, const ChurnKey& y) {
        // The index breaks ties, keeping one pair's records in the order they happened.
        return key(x) != key(y) ? key(x) < key(y) : x.index < y.index;
    });
    for (size_t k = 0; k + 1 < churn_.size(); ++k) {
        ContactRecord& first = list[churn_[k].index];
        ContactRecord& next = list[churn_[k + 1].index];
        if (key(churn_[k]) != key(churn_[k + 1]) || first.begin || !next.begin) continue;
        first.cancelled = next.cancelled = true;
        // Skip the begin just used, so it is not paired again.
        ++k;
    }
}

void PhysicsWorld::deliver(std::vector<ContactRecord>& list, size_t i) {
    if (list[i].cancelled) return;
    deliverSide(list[i], true);
    // The first side's callbacks may have destroyed the second collider during a teardown.
    if (list[i].cancelled) return;
    deliverSide(list[i], false);
}

void PhysicsWorld::deliverSide(const ContactRecord& r, bool toA) {
    Collider2D& own = toA ? *r.a : *r.b;
    Collider2D& other = toA ? *r.b : *r.a;
    const Object& o = own.gameObject();
    // The receiver alone is checked: an object that was switched off hears no exit, while its
    // partner still does.
    if (o.destroyRequested() || !o.activeInHierarchy()) return;
    const auto& comps = o.components();
    // Components added by these callbacks hear of the next contact, not this one.
    const size_t count = comps.size();
    if (r.trigger) {
        // The live size is tested as well, since a callback may remove components and shorten the
        // list.
        for (size_t k = 0; k < count && k < comps.size(); ++k) {
            Component* target = comps[k].get();
            if (!target->isActiveAndEnabled()) continue;
            if (r.begin) target->OnTriggerEnter2D(other);
            else target->OnTriggerExit2D(other);
        }
        return;
    }
    Collision2D col;
    col.collider = &other;
    col.otherCollider = &own;
    col.rigidbody = other.attachedRigidbody();
    col.gameObject = &other.gameObject();
    // Points towards the receiver: with an A-to-B normal of (0, 1), A gets (0, -1) and B gets (0,
    // 1). The velocity is turned likewise, to other minus own.
    col.normal = toA ? -r.normal : r.normal;
    col.relativeVelocity = toA ? r.relativeVelocity : -r.relativeVelocity;
    col.contactCount = r.pointCount;
    for (int k = 0; k < r.pointCount; ++k) col.contacts[k] = {r.points[k], col.normal, r.separations[k]};
    for (size_t k = 0; k < count && k < comps.size(); ++k) {
        Component* target = comps[k].get();
        if (!target->isActiveAndEnabled()) continue;
        if (r.begin) target->OnCollisionEnter2D(col);
        else target->OnCollisionExit2D(col);
    }
}

void PhysicsWorld::deliverOrphans(Collider2D& c) {
    // Records of a running dispatch() hold raw pointers to this collider, so they are marked
    // rather than erased, which would shift the entries being walked.
    for (auto& r : working_)
        if (involves(r, &c)) r.cancelled = true;
    std::vector<ContactRecord> orphans;
    for (const auto& r : incoming_)
        if (involves(r, &c) && !r.cancelled) orphans.push_back(r);
    if (orphans.empty()) return;
    // Done before delivery, with the records copied out, because the callbacks below can add to
    // incoming_ while they run.
    std::erase_if(incoming_, [&](const ContactRecord& r) { return involves(r, &c); });
    // The collider is still in memory until this removal returns: tell the other side now.
    for (size_t i = 0; i < orphans.size(); ++i) deliver(orphans, i);
}

}  // namespace eng
