/*
 * Derives world position, rotation and scale by recursing up the parent chain, and converts world
 * values back to local ones when they are set. Only local values are stored, so moving a parent
 * needs no update of its children, but each world read walks to the root.
 */
#include "platform/core/Transform.h"

#include "platform/core/Object.h"

namespace eng {
namespace {
Vector3 mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero scale has no inverse, so that axis collapses to 0 instead of infinity.
float inv(float v) { return v == 0 ? 0 : 1 / v; }
}  // namespace

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quaternion& world) {
    const Transform* p = parent();
    localRotation_ = p ? Quaternion::Inverse(p->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? mul(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return position() + rotation() * mul(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 s = lossyScale();
    // Undoes TransformPoint in reverse order: offset, rotation, scale. With position 10, scale 2
    // and no rotation, world x 14 becomes 2.
    return mul(Vector3{inv(s.x), inv(s.y), inv(s.z)}, Quaternion::Inverse(rotation()) * (world - position()));
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& e, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(e.x, e.y, e.z);
    // Multiplying on the right turns about the local axes; on the left, about the world axes,
    // which then needs converting back to local.
    if (relativeTo == Space::Self) localRotation_ = localRotation_ * q;
    else setRotation(q * rotation());
}

}  // namespace eng
