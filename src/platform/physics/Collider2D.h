#pragma once
#include <array>
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/physics/BodyPose.h"

class b2Body;
class b2Fixture;

namespace eng {

class Rigidbody2D;
class PhysicsWorld;
struct ShapeBuffer;

// An axis-aligned box in world units.
struct Bounds2D {
    Vector2 min;
    Vector2 max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct ContactPoint2D {
    Vector2 point;
    // Unit normal pointing from the other collider towards the receiving one.
    Vector2 normal;
    // Negative when the shapes overlap (units).
    float separation = 0;
};

// What OnCollisionEnter2D/Exit2D receive. Pointers stay valid for the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // the receiving object's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, or nullptr when it has none
    Object* gameObject = nullptr;         // the other object
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;                 // 0 on exit
    // From the other collider towards the receiving one (zero on exit).
    Vector2 normal;
    // The other's velocity minus the receiver's at the first contact (units per second).
    Vector2 relativeVelocity;
};

// Base of the 2D shapes. A collider joins the Rigidbody2D on its object or its nearest parent
// (moving with it); with none it sits on a static body of its own that follows the transform.
// It is simulated while the component is enabled and its object active. Field changes
// (isTrigger, offset, size, radius, friction, bounciness) take effect at the next physics step.
// Shapes scale with the object's lossy scale; a half turn about y mirrors the offset.
class Collider2D : public Component {
public:
    // The fields shared by every shape (data files name them); not a type to add by itself.
    static const TypeInfo& staticType();

    bool isTrigger = false;  // a sensor: reports trigger contacts, never pushes
    Vector2 offset;          // shape centre in the object's local units
    float friction = 0.4f;
    float bounciness = 0;    // restitution, 0..1

    void Awake() override;

    // The body this collider moves with; nullptr when it sits on its own static body or is not simulated.
    Rigidbody2D* attachedRigidbody() const { return rb_; }
    // World box around the shape as of the last physics step or teleport; a point at the
    // object's position when the collider is not simulated.
    Bounds2D bounds() const;
    // True while the two shapes touch (trigger overlaps included) as of the last step.
    bool IsTouching(const Collider2D& other) const;
    // True while touching any collider whose object's layer is in the mask.
    bool IsTouchingLayers(int layerMask = -1) const;
    // True when the world point lies inside the shape.
    bool OverlapPoint(Vector2 worldPoint) const;
    // True while the collider is part of the simulation.
    bool simulatedNow() const { return fixture_ != nullptr; }

protected:
    // The shape's own size values (size, or radius); a change rebuilds the fixture.
    virtual Vector2 shapeParams() const = 0;
    // Builds the shape in its body's frame; basis maps this object's local plane into it.
    virtual void makeShape(const ShapeBasis& basis, ShapeBuffer& out) const = 0;

private:
    friend class PhysicsWorld;
    struct Applied {
        bool isTrigger = false;
        Vector2 offset;
        Vector2 params;
        float friction = 0;
        float bounciness = 0;
    };

    PhysicsWorld* physics_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    Rigidbody2D* rb_ = nullptr;
    BodyPose ownPose_;
    ShapeBasis basis_;
    Applied applied_;
    bool compound_ = false;    // on a child object of its body's object
    bool basisDirty_ = false;  // the body's scale or flip changed
    size_t slot_ = 0;          // index in the physics world's collider list
};

}  // namespace eng
