/*
 * Lets game code read and drive one Box2D body through a component that also works before that
 * body exists. Awake asks the PhysicsWorld for the body; until body_ is set, velocities go to
 * pending fields and pose reads fall back to the transform. Plain field edits wait for the physics
 * step, while setKinematic and AddForce push them through applySettings at once. Angles are
 * degrees here and radians in Box2D, converted at each crossing.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {
// Indexed by the enum's value, so the order must match RigidbodyType2D.
constexpr const char* kTypeNames[] = {"Dynamic", "Kinematic", "Static"};
}  // namespace

json FieldCodec<RigidbodyType2D>::get(const RigidbodyType2D& v) { return kTypeNames[static_cast<int>(v)]; }

// Matching is exact and case-sensitive; on failure v keeps its old value and err is filled.
bool FieldCodec<RigidbodyType2D>::set(RigidbodyType2D& v, const json& j, RefResolver&, std::string& err) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (int i = 0; i < 3; ++i) {
            if (s == kTypeNames[i]) {
                v = static_cast<RigidbodyType2D>(i);
                return true;
            }
        }
    }
    err = "expected \"Dynamic\", \"Kinematic\" or \"Static\", got " + j.dump();
    return false;
}

ENG_REGISTER(Rigidbody2D) {
    t.field("bodyType", &Rigidbody2D::bodyType);
    t.field("mass", &Rigidbody2D::mass);
    t.field("gravityScale", &Rigidbody2D::gravityScale);
    t.field("freezeRotation", &Rigidbody2D::freezeRotation);
    t.field("linearDrag", &Rigidbody2D::linearDrag);
    t.field("simulated", &Rigidbody2D::simulated);
    t.property("velocity", &Rigidbody2D::velocity);
}

void Rigidbody2D::Awake() {
    physics_ = &PhysicsWorld::of(world());
    physics_->ensureBody(*this);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 v) {
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
    else pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngular_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a fixed-rotation body that is given a spin; its transform would not.
    if (freezeRotation) degreesPerSecond = 0;
    // 180 degrees per second reaches Box2D as about 3.14, while the pending value stays in
    // degrees.
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    else pendingAngular_ = degreesPerSecond;
}

void Rigidbody2D::setKinematic(bool kinematic) {
    bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    if (body_) physics_->applySettings(*this, false);
}

// Without a body the push is dropped, not stored as velocities are.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    // Mass or type may have been changed by code since the last step; the impulse needs them now.
    physics_->applySettings(*this, false);
    // Tested after applySettings, so a bodyType assigned just before this call already counts.
    if (body_->GetType() != b2_dynamicBody) return;
    const b2Vec2 f(force.x, force.y);
    // An impulse of 6 on mass 2 adds 3 to the velocity immediately; true wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(f, true);
    else body_->ApplyForceToCenter(f, true);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return transform().position();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) return transform().eulerAngles().z;
    // Box2D does not wrap angles, so two full turns can read as 720.
    return body_->GetAngle() * Mathf::Rad2Deg;
}

// Only records the target for the step; a second call before then replaces the first.
void Rigidbody2D::MovePosition(Vector2 p) {
    moveTarget_ = p;
    hasMoveTarget_ = true;
}

// Box2D zeroes velocity and gathered force on sleep, so WakeUp does not resume the old motion.
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

}  // namespace eng
