#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace eng {

class Object;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent. World values are derived.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Object& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q) { localRotation_ = q; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e.x, e.y, e.z); }

    // World-space values (composed through every parent).
    Vector3 position() const;
    void setPosition(const Vector3& world);
    Quaternion rotation() const;
    void setRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e.x, e.y, e.z)); }
    // Product of the scales up the chain (exact for the unrotated or z-rotated 2D case).
    Vector3 lossyScale() const;

    // Moves by delta; in Space::Self the step is turned by the rotation (after a half turn about y, left points right).
    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    // Turns by Euler angles in degrees (Self: about local axes).
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);

    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

private:
    Object* owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
};

}  // namespace eng
