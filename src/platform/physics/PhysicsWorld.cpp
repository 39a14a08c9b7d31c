/*
 * Keeps a Box2D world and the object tree in agreement. A step pushes changed transforms, settings
 * and collider fields into Box2D, runs the solver, writes moved bodies back to their transforms
 * and dispatches last. Between steps, component events create, attach, move and destroy bodies and
 * fixtures. Changes are found by comparing with the pose and applied values stored at the last
 * sync, so whatever writes to Box2D or to a transform must update those copies too, or its own
 * write looks like a change made elsewhere.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuffer.h"

namespace eng {

namespace {

// Below this a mass would make Box2D's inverse mass blow up.
constexpr float kMinMass = 1e-4f;
// Euler decomposition jitters in the last bits as z changes; a flip differs by far more.
constexpr float kFlipTolerance = 1e-4f;

// Never freed: the engine singleton's world, and so its physics, is torn down after statics.
std::vector<PhysicsWorld*>& registry() {
    static auto* r = new std::vector<PhysicsWorld*>;
    return *r;
}

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

Vector2 toVec(const b2Vec2& v) { return {v.x, v.y}; }

// Splits a rotation into the body angle (radians) and its turn about x/y. Returns true when
// that turn's projection onto the plane (the shape flip) changed.
bool readRotation(const Quaternion& q, BodyPose& pose, float& angle) {
    // The tilt about x and y can't be a body angle, so its projection is kept as a row-major 2x2
    // matrix for the shapes. Euler angles (0, 180, 30) give flip {-1, 0, 0, 1}; its determinant is
    // negative, so the body turns by -30 degrees.
    const Vector3 e = q.eulerAngles();
    const Quaternion tilt = Quaternion::Euler(e.x, e.y, 0);
    const Vector3 ax = tilt * Vector3{1, 0, 0};
    const Vector3 ay = tilt * Vector3{0, 1, 0};
    const float f[4] = {ax.x, ay.x, ax.y, ay.y};
    bool changed = false;
    // The comparison is with the last stored flip, not the last one seen, so a slow tilt adds up
    // until it passes the tolerance.
    for (int k = 0; k < 4; ++k) changed |= std::fabs(f[k] - pose.flip[k]) > kFlipTolerance;
    if (changed) std::copy(f, f + 4, pose.flip);
    pose.eulerX = e.x;
    pose.eulerY = e.y;
    pose.angleSign = pose.flip[0] * pose.flip[3] - pose.flip[1] * pose.flip[2] < 0 ? -1.0f : 1.0f;
    angle = pose.angleSign * e.z * Mathf::Deg2Rad;
    return changed;
}

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

// Passes Box2D's callbacks on to the world. Box2D also reports an end when a touching fixture is
// destroyed or its body disabled, so record can run outside step() as well.
class PhysicsWorld::Hooks : public b2ContactListener, public b2ContactFilter {
public:
    explicit Hooks(PhysicsWorld& pw) : pw_(pw) {}
    void BeginContact(b2Contact* c) override { pw_.record(c, true); }
    void EndContact(b2Contact* c) override { pw_.record(c, false); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return pw_.shouldCollide(a, b); }

private:
    PhysicsWorld& pw_;
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(&world), b2_(std::make_unique<b2World>(b2Vec2(0, kGravityY))), hooks_(std::make_unique<Hooks>(*this)) {
    b2_->SetContactListener(hooks_.get());
    b2_->SetContactFilter(hooks_.get());
    world.addListener(this);
    registry().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    std::erase(registry(), this);
    world_->removeListener(this);
    // Box2D holds raw pointers to the hooks; clearing them makes the order in which the two
    // members die irrelevant.
    b2_->SetContactListener(nullptr);
    b2_->SetContactFilter(nullptr);
    // Components still holding bodies (none once the world is cleared) must not reach freed ones.
    for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr;
    for (Collider2D* c : colliders_) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
    }
}

// Removes in constant time by moving the last item into the gap: taking B out of [A, B, C] leaves
// [A, C] with C's slot_ set to 1. Order isn't kept, so don't call this while looping over the same
// list. An item that isn't listed is ignored.
template <typename T>
void PhysicsWorld::unlist(std::vector<T*>& list, T& item) {
    const size_t i = item.slot_;
    if (i >= list.size() || list[i] != &item) return;
    list[i] = list.back();
    list[i]->slot_ = i;
    list.pop_back();
}

const std::vector<PhysicsWorld*>& PhysicsWorld::all() { return registry(); }

Collider2D* PhysicsWorld::colliderOf(const b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

Vector2 PhysicsWorld::gravity() const { return toVec(b2_->GetGravity()); }
void PhysicsWorld::setGravity(Vector2 g) { b2_->SetGravity(b2Vec2(g.x, g.y)); }

// ---- the step ----

void PhysicsWorld::step(float dt) {
    // stepping_ stays set through dispatch(), so a step requested from there does nothing. A zero
    // dt would divide by zero in the move targets below.
    if (stepping_ || dt <= 0) return;
    stepping_ = true;
    stepSeconds_ = dt;

    for (Rigidbody2D* rb : bodies_) {
        // Settings come before the pose because syncPose treats static and moving bodies
        // differently and needs the current type.
        applySettings(*rb, false);
        b2Body* b = rb->body_;
        // A body that isn't simulated keeps its old pose and any move target; both are picked up
        // once it is enabled again.
        if (!b->IsEnabled()) continue;
        if (syncPose(*b, rb->gameObject(), rb->pose_, false))
            for (Collider2D* c : rb->attached_) c->basisDirty_ = true;
        // A move request becomes the velocity that covers the gap in one step: from x 2 to 3 with
        // dt 0.02 is 50 units per second. The real velocity is saved and put back after the
        // solver. A static body drops the request.
        if (rb->hasMoveTarget_) {
            rb->hasMoveTarget_ = false;
            if (b->GetType() == b2_staticBody) continue;
            const b2Vec2 p = b->GetPosition();
            const b2Vec2 v = b->GetLinearVelocity();
            rb->velocityBeforeMove_ = {v.x, v.y};
            b->SetLinearVelocity(b2Vec2((rb->moveTarget_.x - p.x) / dt, (rb->moveTarget_.y - p.y) / dt));
            b->SetAwake(true);
            moving_.push_back(rb);
        }
    }

    rehome_.clear();
    for (Collider2D* c : colliders_) {
        const Collider2D::Applied& ap = c->applied_;
        // These changes need a new shape or sensor flag, so the fixture is rebuilt; friction and
        // bounciness alone can be changed in place.
        bool rebuild = c->basisDirty_ || ap.isTrigger != c->isTrigger || !(ap.offset == c->offset) ||
                       !(ap.params == c->shapeParams());
        // A collider on its own static body follows its transform here. One on a child object
        // recomputes its basis, since any object between it and the body may have moved. One on
        // the body's own object needs neither, because basisDirty_ already reports scale and flip
        // changes.
        if (c->ownBody_) {
            rebuild |= syncPose(*c->ownBody_, c->gameObject(), c->ownPose_, false);
        } else if (c->compound_) {
            ShapeBasis m;
            if (!computeBasis(*c, m)) {
                rehome_.push_back(c);  // its object left the body's tree
                continue;
            }
            rebuild |= !(m == c->basis_);
        }
        if (rebuild) buildFixture(*c);
        else if (ap.friction != c->friction || ap.bounciness != c->bounciness) applyMaterial(*c);
    }
    // Done after the loop because detaching and attaching reorder colliders_.
    for (Collider2D* c : rehome_) {
        detachCollider(*c);
        attachCollider(*c);
    }

    // Taken after transforms were pushed in, so carryRider sees only motion from this step and not
    // moves made by code.
    for (Rigidbody2D* rb : bodies_) {
        const b2Vec2 p = rb->body_->GetPosition();
        rb->stepFrom_ = {p.x, p.y};
    }

    b2_->Step(dt, kVelocityIterations, kPositionIterations);

    for (Rigidbody2D* rb : moving_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        // Puts back the velocity from before the move, so the body doesn't coast on at the speed
        // used to reach its target. Velocity gained from contacts during this step is replaced as
        // well.
        b->SetLinearVelocity(b2Vec2(rb->velocityBeforeMove_.x, rb->velocityBeforeMove_.y));
        // Kinematic bodies are never pushed back, so land them exactly on the point asked for.
        if (b->GetType() == b2_kinematicBody) b->SetTransform(b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y), b->GetAngle());
    }
    moving_.clear();

    nested_.clear();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        if (rb->gameObject().parent()) {
            nested_.emplace_back(depthOf(rb->gameObject()), rb);
            continue;
        }
        const b2Vec2& p = b->GetPosition();
        const BodyPose& pose = rb->pose_;
        // Exact comparison works because the pose stores the very values last exchanged with
        // Box2D. Resting bodies leave their transforms untouched.
        if (p.x == pose.bodyX && p.y == pose.bodyY && b->GetAngle() == pose.bodyAngle) continue;
        writeBody(*rb, false);
    }
    if (!nested_.empty()) {
        // Parents first, so each child's world pose is converted against its parent's new pose.
        std::sort(nested_.begin(), nested_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        // Nested bodies are written even when they didn't move: a parent's motion shifts the
        // child's world position, and writing restores the one the body has.
        for (auto& [depth, rb] : nested_) {
            carryRider(*rb);
            writeBody(*rb, true);
        }
    }

    // Last, so transforms already show the outcome of the step.
    dispatch();
    stepping_ = false;
}

// Pushes a transform into its body when it differs from the stored pose. Returns true when scale
// or flip changed; the caller must then rebuild the shapes, since Box2D bodies have no scale.
// Force is for a new body, whose default pose could happen to equal the real one and hide the
// first sync.
bool PhysicsWorld::syncPose(b2Body& body, Object& o, BodyPose& pose, bool force) {
    const Transform& t = o.transform();
    // Most bodies sit at the root, where local values are world values (and cost no call).
    const bool root = !o.parent();
    const Vector3 p = root ? t.localPosition() : t.position();
    const Quaternion q = root ? t.localRotation() : t.rotation();
    bool basisChanged = false;
    const bool turned = !(q == pose.rotation);
    if (force || turned || p.x != pose.position.x || p.y != pose.position.y) {
        // A pure move keeps the body's own angle rather than one rebuilt from Euler angles, so a
        // body that has turned past a full circle doesn't jump back.
        float angle = body.GetAngle();
        if (force || turned) basisChanged = readRotation(q, pose, angle);
        body.SetTransform(b2Vec2(p.x, p.y), angle);
        if (body.GetType() == b2_staticBody) {
            // A forced sync happens before the body has fixtures, so there is nothing around it to
            // wake.
            if (!force) wakeAround(body);
        } else {
            body.SetAwake(true);
        }
        pose.rotation = q;
        pose.bodyX = p.x;
        pose.bodyY = p.y;
        pose.bodyAngle = angle;
    }
    pose.position = p;
    const Vector3 s = root ? t.localScale() : t.lossyScale();
    // Scale along z has no effect on the flat shapes, so a change in it alone is ignored.
    if (force || s.x != pose.scale.x || s.y != pose.scale.y) {
        pose.scale = s;
        basisChanged = true;
    }
    return basisChanged;
}

void PhysicsWorld::carryRider(Rigidbody2D& rider) {
    // A dynamic body under a kinematic one that moved by its own velocity this step (a platform
    // and the hero riding it) goes along by the same distance, as it would under a parent moved by
    // code; contact alone would leave a frictionless rider behind.
    b2Body* b = rider.body_;
    if (b->GetType() != b2_dynamicBody) return;
    Rigidbody2D* carrier = nullptr;
    // Only the nearest body up the tree counts; if it isn't an enabled kinematic one, the rider
    // isn't carried.
    for (Object* o = rider.gameObject().parent(); o && !carrier; o = o->parent()) carrier = o->GetComponent<Rigidbody2D>();
    if (!carrier || !carrier->body_ || carrier->body_->GetType() != b2_kinematicBody || !carrier->body_->IsEnabled()) return;
    const b2Vec2 now = carrier->body_->GetPosition();
    const b2Vec2 moved(now.x - carrier->stepFrom_.x, now.y - carrier->stepFrom_.y);
    if (moved.x == 0 && moved.y == 0) return;
    b->SetTransform(b->GetPosition() + moved, b->GetAngle());
}

// Copies the body's position and angle to the transform and records them in the pose, so the next
// syncPose doesn't mistake them for a move by code. Depth (z) is left as it was.
void PhysicsWorld::writeBody(Rigidbody2D& rb, bool nested) {
    b2Body* b = rb.body_;
    const b2Vec2 p = b->GetPosition();
    const float angle = b->GetAngle();
    BodyPose& pose = rb.pose_;
    Transform& t = rb.transform();
    if (!nested) {
        const Vector3 world{p.x, p.y, t.localPosition().z};
        t.setLocalPosition(world);
        pose.position = world;
    } else {
        t.setPosition({p.x, p.y, t.position().z});
        // Read back rather than copied: converting to local space and back can round, and the next
        // sync compares with what the transform reports.
        pose.position = t.position();
    }
    // A root body whose angle is unchanged keeps its exact rotation. A nested one is written
    // regardless, since its parent may have turned.
    if (!rb.freezeRotation && (nested || angle != pose.bodyAngle)) {
        // Reverses readRotation: the stored tilt is kept and the sign applied again, so a body
        // angle of -30 degrees with sign -1 gives z 30.
        Quaternion q = Quaternion::Euler(pose.eulerX, pose.eulerY, pose.angleSign * angle * Mathf::Rad2Deg);
        // q and -q are the same turn; keep the sign the transform had so its components stay continuous.
        if (Quaternion::Dot(q, nested ? t.rotation() : t.localRotation()) < 0) q = {-q.x, -q.y, -q.z, -q.w};
        if (!nested) t.setLocalRotation(q);
        else t.setRotation(q);
        pose.rotation = nested ? t.rotation() : q;
    }
    pose.bodyX = p.x;
    pose.bodyY = p.y;
    pose.bodyAngle = angle;
}

void PhysicsWorld::wakeAround(b2Body& body) {
    // Box2D leaves sleeping bodies asleep when a static body moves into or out from under them.
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    // After a teleport the contact list still describes the old place, as Box2D refreshes it in
    // the next step. The box queries below cover the new place.
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        b2_->QueryAABB(&waker, box);
    }
}

// ---- bodies ----

void PhysicsWorld::ensureBody(Rigidbody2D& rb) {
    // A collider may need the body before the Rigidbody2D itself is enabled, so whichever comes
    // first creates it and later calls return here.
    if (rb.body_) return;
    rb.physics_ = this;
    b2BodyDef bd;
    bd.type = toB2(rb.bodyType);
    bd.enabled = false;  // joins the simulation when the component is enabled
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = b2_->CreateBody(&bd);
    rb.pose_ = BodyPose{};
    syncPose(*rb.body_, rb.gameObject(), rb.pose_, true);
    applySettings(rb, true);
    // Hands over the velocities kept while there was no body to hold them; the angular one is in
    // degrees per second.
    rb.body_->SetLinearVelocity(b2Vec2(rb.pendingVelocity_.x, rb.pendingVelocity_.y));
    rb.body_->SetAngularVelocity(rb.pendingAngular_ * Mathf::Deg2Rad);
}

void PhysicsWorld::enableBody(Rigidbody2D& rb) {
    ensureBody(rb);
    // live_ means listed in bodies_; the check keeps a second enable from listing the body twice.
    if (!rb.live_) {
        rb.live_ = true;
        rb.slot_ = bodies_.size();
        bodies_.push_back(&rb);
    }
    // The object may have been moved while it was switched off.
    if (syncPose(*rb.body_, rb.gameObject(), rb.pose_, false))
        for (Collider2D* c : rb.attached_) c->basisDirty_ = true;
    rb.body_->SetEnabled(rb.simulated);
    rb.applied_.simulated = rb.simulated;
    adoptColliders(rb);
}

// The body keeps its fixtures and settings and only leaves the simulation and the step list, so
// enabling it again is cheap.
void PhysicsWorld::disableBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    rb.body_->SetEnabled(false);
    if (rb.live_) {
        rb.live_ = false;
        unlist(bodies_, rb);
    }
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    disableBody(rb);
    // Moved to a local list because the colliders are needed again after the body is gone.
    std::vector<Collider2D*> riders;
    riders.swap(rb.attached_);
    for (Collider2D* c : riders) {
        rb.body_->DestroyFixture(c->fixture_);
        c->fixture_ = nullptr;
        c->rb_ = nullptr;
        unlist(colliders_, *c);
    }
    b2_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    // The body may have had a move in progress; a pointer left here would dangle.
    std::erase(moving_, &rb);
    // Colliders that stay fall back to the next body up the tree or to a static body.
    for (Collider2D* c : riders)
        if (c->isActiveAndEnabled()) attachCollider(*c);
}

// Sends only fields that differ from the applied copy, or everything when forced. The copy holds
// the raw field and not the clamped value; otherwise a negative drag would look changed at each
// step.
void PhysicsWorld::applySettings(Rigidbody2D& rb, bool force) {
    b2Body* b = rb.body_;
    if (!b) return;
    Rigidbody2D::Applied& ap = rb.applied_;
    // Box2D recomputes mass from the fixtures when the type or fixed rotation changes, which
    // discards the mass set by applyMass. The flag restores it once, after all the settings.
    bool massDirty = false;
    if (force || ap.bodyType != rb.bodyType) {
        b->SetType(toB2(rb.bodyType));
        ap.bodyType = rb.bodyType;
        massDirty = true;
    }
    if (force || ap.freezeRotation != rb.freezeRotation) {
        b->SetFixedRotation(rb.freezeRotation);
        ap.freezeRotation = rb.freezeRotation;
        massDirty = true;
    }
    if (force || ap.gravityScale != rb.gravityScale) {
        b->SetGravityScale(rb.gravityScale);
        ap.gravityScale = rb.gravityScale;
        if (!force) b->SetAwake(true);  // a sleeping body would ignore its new gravity
    }
    if (force || ap.linearDrag != rb.linearDrag) {
        b->SetLinearDamping(std::max(rb.linearDrag, 0.0f));
        ap.linearDrag = rb.linearDrag;
    }
    if (force || ap.mass != rb.mass) massDirty = true;
    if (force || ap.simulated != rb.simulated) {
        // Both must hold: setting simulated on a disabled component must not bring its body into
        // the simulation.
        b->SetEnabled(rb.simulated && rb.live_);
        ap.simulated = rb.simulated;
    }
    if (massDirty) applyMass(rb);
}

void PhysicsWorld::applyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    // Recorded even for bodies that have no mass, so they don't look changed at each step. Turning
    // dynamic later marks the mass dirty anyway.
    rb.applied_.mass = rb.mass;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Shapes give the centre and the spread of the mass; the total is the field's, whatever the area.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float m = std::max(rb.mass, kMinMass);
    const float c2 = b2Dot(md.center, md.center);
    // Box2D gives and takes inertia about the body origin, so the part due to the centre's
    // distance is removed, the rest scaled, and that part added back for the new mass. With mass
    // 2, centre (1, 0) and I 5, spin is 3; a field mass of 4 gives 3 * 2 + 4 * 1 = 10. Without
    // solid shapes the inertia is 0, so contacts can't turn the body.
    const float spin = md.I - md.mass * c2;
    md.I = spin > 0 && md.mass > 0 ? spin * (m / md.mass) + m * c2 : 0;
    md.mass = m;
    b->SetMassData(&md);
}

// Takes over colliders on this object and below that sit on a static body or on a body further up.
// They are collected first because attaching changes the lists. rehome_ is shared with step(), so
// this must not run while step() loops over it.
void PhysicsWorld::adoptColliders(Rigidbody2D& rb) {
    rehome_.clear();
    auto visit = [&](auto& self, Object& o, bool root) -> void {
        if (!root && o.GetComponent<Rigidbody2D>()) return;  // that subtree has its own body
        for (const auto& comp : o.components())
            if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->fixture_ && c->rb_ != &rb) rehome_.push_back(c);
        for (Object* child : o.children()) self(self, *child, false);
    };
    visit(visit, rb.gameObject(), true);
    for (Collider2D* c : rehome_) {
        detachCollider(*c);
        attachCollider(*c);
    }
    rehome_.clear();
}

// ---- colliders ----

void PhysicsWorld::attachCollider(Collider2D& c) {
    if (c.fixture_) return;
    c.physics_ = this;
    Object& o = c.gameObject();
    Rigidbody2D* rb = o.GetComponentInParent<Rigidbody2D>();
    c.rb_ = rb;
    if (rb) {
        // The body may still be disabled; the fixture then waits on it and takes part once the
        // body is enabled.
        ensureBody(*rb);
        rb->attached_.push_back(&c);
        c.compound_ = &rb->gameObject() != &o;
    } else {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        c.ownBody_ = b2_->CreateBody(&bd);
        c.ownPose_ = BodyPose{};
        c.compound_ = false;
        // Must come before buildFixture, which reads scale and flip from this pose.
        syncPose(*c.ownBody_, o, c.ownPose_, true);
    }
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    buildFixture(c);
}

// Destroying a static body of its own frees the fixture with it; on a shared body only the fixture
// goes, and the remaining shapes then determine the mass centre. Calling it for a detached
// collider changes nothing.
void PhysicsWorld::detachCollider(Collider2D& c) {
    if (c.ownBody_) {
        b2_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else if (c.fixture_ && c.rb_) {
        Rigidbody2D& rb = *c.rb_;
        rb.body_->DestroyFixture(c.fixture_);
        std::erase(rb.attached_, &c);
        if (rb.alive()) applyMass(rb);
    }
    c.fixture_ = nullptr;
    c.rb_ = nullptr;
    unlist(colliders_, c);
}

// Finds where the collider's local origin and axes land in the body's frame, by mapping three
// points up the tree. The collider must have its own body or a Rigidbody2D. A child at (2, 0) with
// scale 0.5 under an unturned body of scale 2 gets origin (4, 0) and unit axes. Returns false when
// the body's object is no longer an ancestor.
bool PhysicsWorld::computeBasis(const Collider2D& c, ShapeBasis& out) const {
    const Object& o = c.gameObject();
    const Object* host = c.ownBody_ ? &o : &c.rb_->gameObject();
    const BodyPose& hp = c.ownBody_ ? c.ownPose_ : c.rb_->pose_;
    // Carry the local origin and axes up the chain into the body object's local space.
    Vector3 p0{0, 0, 0}, px{1, 0, 0}, py{0, 1, 0};
    for (const Object* x = &o; x != host; x = x->parent()) {
        if (!x) return false;
        const Transform& t = x->transform();
        const Vector3 pos = t.localPosition();
        const Quaternion r = t.localRotation();
        const Vector3 s = t.localScale();
        auto map = [&](const Vector3& v) { return pos + r * Vector3{v.x * s.x, v.y * s.y, v.z * s.z}; };
        p0 = map(p0);
        px = map(px);
        py = map(py);
    }
    // The body's scale and flip are applied here, but not its position or angle, which Box2D adds
    // itself.
    auto plane = [&](const Vector3& v) {
        const float sx = v.x * hp.scale.x, sy = v.y * hp.scale.y;
        return Vector2{hp.flip[0] * sx + hp.flip[1] * sy, hp.flip[2] * sx + hp.flip[3] * sy};
    };
    const Vector2 o0 = plane(p0);
    const Vector2 ax = plane(px) - o0;
    const Vector2 ay = plane(py) - o0;
    out = {ax.x, ay.x, ax.y, ay.y, o0.x, o0.y};
    return true;
}

void PhysicsWorld::buildFixture(Collider2D& c) {
    b2Body* host = c.ownBody_ ? c.ownBody_ : c.rb_ ? c.rb_->body_ : nullptr;
    if (!host) return;
    ShapeBasis m;
    // On failure the old fixture stays in place; step() finds such colliders and attaches them
    // again.
    if (!computeBasis(c, m)) return;
    ShapeBuffer shape;
    c.makeShape(m, shape);
    if (c.fixture_) host->DestroyFixture(c.fixture_);
    b2FixtureDef fd;
    fd.shape = shape.shape;
    fd.friction = std::max(c.friction, 0.0f);
    fd.restitution = std::max(c.bounciness, 0.0f);
    // Triggers add no mass, so a sensor at the feet does not shift the centre of mass.
    fd.density = c.isTrigger ? 0.0f : 1.0f;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Box2D copies the shape, so the local buffer may go out of scope.
    c.fixture_ = host->CreateFixture(&fd);
    // Box2D finds contacts of a new shape only against awake bodies.
    if (host->GetType() == b2_staticBody) wakeAround(*host);
    else host->SetAwake(true);
    c.basis_ = m;
    c.basisDirty_ = false;
    // Records what the fixture was built from; without this, step() would rebuild it every time.
    c.applied_ = {c.isTrigger, c.offset, c.shapeParams(), c.friction, c.bounciness};
    // Adding or removing a fixture can make Box2D recompute the mass from areas, so the field's
    // mass is set again.
    if (c.rb_) applyMass(*c.rb_);
}

void PhysicsWorld::applyMaterial(Collider2D& c) {
    c.applied_.friction = c.friction;
    c.applied_.bounciness = c.bounciness;
    if (!c.fixture_) return;
    c.fixture_->SetFriction(std::max(c.friction, 0.0f));
    c.fixture_->SetRestitution(std::max(c.bounciness, 0.0f));
    // Contacts mix the two materials once, when they start; mix them again.
    for (b2ContactEdge* e = c.fixture_->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        // The list covers the whole body, so contacts of its other fixtures are skipped.
        if (k->GetFixtureA() != c.fixture_ && k->GetFixtureB() != c.fixture_) continue;
        k->ResetFriction();
        k->ResetRestitution();
    }
}

// Refilter makes Box2D recheck existing contacts and look for new pairs in the next step, so both
// newly ignored and newly allowed layers take effect.
void PhysicsWorld::refilterAll() {
    for (Collider2D* c : colliders_)
        if (c->fixture_) c->fixture_->Refilter();
}

// ---- world events ----

void PhysicsWorld::onComponentEnabled(Component& comp, bool enabled) {
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&comp)) {
        if (enabled) enableBody(*rb);
        else disableBody(*rb);
    } else if (auto* c = dynamic_cast<Collider2D*>(&comp)) {
        if (enabled) attachCollider(*c);
        else detachCollider(*c);
    }
}

void PhysicsWorld::onLayerChanged(Object& o) {
    // Only this object's own colliders are affected, since filtering goes by the layer of the
    // object each one sits on.
    for (const auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->fixture_) c->fixture_->Refilter();
}

void PhysicsWorld::onComponentRemoved(Component& comp) {
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&comp)) {
        if (rb->physics_ == this) removeBody(*rb);
    } else if (auto* c = dynamic_cast<Collider2D*>(&comp)) {
        // A component this world never attached has nothing to release here.
        if (c->physics_ != this) return;
        // Detaching comes first, because destroying the fixture makes Box2D report the end of its
        // touching contacts through the hooks.
        detachCollider(*c);
        deliverOrphans(*c);
    }
}

void installPhysics() {
    // The world is looked up at each step rather than captured, so switching worlds needs no new
    // install. A world without physics is skipped.
    Engine::instance().setPhysicsStep([](float dt) {
        if (PhysicsWorld* p = World::current().findSystem<PhysicsWorld>()) p->step(dt);
    });
}

}  // namespace eng
