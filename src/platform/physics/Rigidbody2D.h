#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector2.h"
#include "platform/physics/BodyPose.h"

class b2Body;

namespace eng {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: a continuous push, dv = F / m x step over the next step. Impulse: dv = F / m at once.
enum class ForceMode2D { Force, Impulse };

// Data names the body type as text: "Dynamic", "Kinematic" or "Static".
template <>
struct FieldCodec<RigidbodyType2D> {
    static const char* typeName() { return "bodytype"; }
    static json get(const RigidbodyType2D& v);
    static bool set(RigidbodyType2D& v, const json& j, RefResolver&, std::string& err);
    static void copy(RigidbodyType2D& d, const RigidbodyType2D& s, const RemapFn&) { d = s; }
};

// A Box2D body moving its object. Each physics step first teleports the body to its transform
// if code moved the transform, then simulates, then writes the body's position (and, unless
// freezeRotation, its angle as the z Euler angle, keeping x and y) back into the transform.
// A parent moved by code carries its child bodies; so does a kinematic parent moving by its own
// velocity (a dynamic child goes along by the distance it moved); other parents moved by their own
// body carry children only through contact. Field changes take effect at the next step, or at once
// through the setters below. Velocity units: units per second; angles: degrees.
class Rigidbody2D : public Component {
    ENG_COMPONENT(Rigidbody2D)
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;             // the body's mass whatever its shapes' area
    float gravityScale = 1;
    bool freezeRotation = false;
    float linearDrag = 0;       // Box2D linear damping
    bool simulated = true;      // false takes the body and its colliders out of the simulation

    void Awake() override;

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    // Counter-clockwise on screen, degrees per second (always 0 with freezeRotation).
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    // Switches between kinematic and dynamic now (velocity is kept).
    void setKinematic(bool kinematic);
    // Dynamic bodies only; a force is used up by the next step.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // World position of the body (the transform's before the body exists).
    Vector2 position() const;
    // Body angle, degrees counter-clockwise on screen.
    float rotation() const;
    // Moves the body so it arrives at the point by the end of the next step, pushing what is in
    // the way (kinematic bodies arrive exactly); velocity is unchanged afterwards.
    void MovePosition(Vector2 worldPoint);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // Colliders currently moving with this body.
    const std::vector<Collider2D*>& attachedColliders() const { return attached_; }

private:
    friend class PhysicsWorld;
    struct Applied {
        RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
        float mass = 0;
        float gravityScale = 0;
        float linearDrag = 0;
        bool freezeRotation = false;
        bool simulated = false;
    };

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    BodyPose pose_;
    Applied applied_;
    bool live_ = false;  // enabled on an active object, so in the step lists
    size_t slot_ = 0;
    Vector2 pendingVelocity_;
    float pendingAngular_ = 0;
    bool hasMoveTarget_ = false;
    Vector2 moveTarget_;
    Vector2 velocityBeforeMove_;
    Vector2 stepFrom_;  // body position before the current step's simulation
    std::vector<Collider2D*> attached_;
};

}  // namespace eng
