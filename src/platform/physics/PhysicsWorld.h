#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/physics/BodyPose.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace eng {

class Rigidbody2D;
class Collider2D;

// The Box2D world behind one World (World::system<PhysicsWorld>()), mirroring its Rigidbody2D
// and Collider2D components. Box2D callbacks only record contacts; they are delivered after the
// step, together with contacts that ended between steps (a collider disabled, rebuilt or its
// object deactivated). Contacts ended by destroying a collider are delivered to the other side
// while the collider is being removed, so no callback ever names a freed collider.
// A contact that ends and begins again before delivery (a fixture rebuilt, an object switched
// off and on within a frame) is no contact change and is not reported. Main thread only.
class PhysicsWorld : public WorldListener {
public:
    static constexpr float kGravityY = -9.81f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of a world, created on first use.
    static PhysicsWorld& of(World& world) { return world.system<PhysicsWorld>(); }
    // Every live physics world (the layer matrix re-filters them all).
    static const std::vector<PhysicsWorld*>& all();
    // The collider owning a fixture (nullptr for fixtures the engine did not make).
    static Collider2D* colliderOf(const b2Fixture* f);

    // One fixed step of dt seconds: teleport bodies whose transforms moved, apply changed fields,
    // step Box2D, write bodies back into transforms, deliver the contacts. Not reentrant.
    void step(float dt);

    Vector2 gravity() const;
    void setGravity(Vector2 g);
    World& world() const { return *world_; }
    // The underlying world, for engine code, debug drawing and benchmarks; do not add bodies.
    b2World& box2d() const { return *b2_; }
    // Bodies and colliders currently taking part in the simulation.
    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }

    // Re-applies the layer collision matrix to every collider (existing contacts re-checked next step).
    void refilterAll();

    void onComponentEnabled(Component& c, bool enabled) override;
    void onLayerChanged(Object& o) override;
    void onComponentRemoved(Component& c) override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class Hooks;

    struct ContactRecord {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool begin = false;
        bool trigger = false;
        bool cancelled = false;
        int pointCount = 0;
        Vector2 points[2];
        float separations[2] = {0, 0};
        Vector2 normal;            // from a towards b
        Vector2 relativeVelocity;  // b's velocity minus a's
    };
    struct ChurnKey {
        const Collider2D* lo;
        const Collider2D* hi;
        bool trigger;
        uint32_t index;
    };

    template <typename T>
    static void unlist(std::vector<T*>& list, T& item);

    // Bodies.
    void ensureBody(Rigidbody2D& rb);
    void enableBody(Rigidbody2D& rb);
    void disableBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void applySettings(Rigidbody2D& rb, bool force);
    void applyMass(Rigidbody2D& rb);
    void adoptColliders(Rigidbody2D& rb);
    bool syncPose(b2Body& body, Object& o, BodyPose& pose, bool force);
    void carryRider(Rigidbody2D& rider);
    void writeBody(Rigidbody2D& rb, bool nested);
    void wakeAround(b2Body& body);

    // Colliders.
    void attachCollider(Collider2D& c);
    void detachCollider(Collider2D& c);
    void buildFixture(Collider2D& c);
    bool computeBasis(const Collider2D& c, ShapeBasis& out) const;
    void applyMaterial(Collider2D& c);

    // Contacts.
    void record(b2Contact* contact, bool begin);
    bool shouldCollide(const b2Fixture* a, const b2Fixture* b) const;
    void dispatch();
    void cancelChurn(std::vector<ContactRecord>& list);
    void deliver(std::vector<ContactRecord>& list, size_t i);
    void deliverSide(const ContactRecord& r, bool toA);
    void deliverOrphans(Collider2D& c);

    World* world_;
    std::unique_ptr<b2World> b2_;
    std::unique_ptr<Hooks> hooks_;
    float stepSeconds_ = 0.02f;
    bool stepping_ = false;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    // Scratch lists kept between steps so a step allocates nothing once warm.
    std::vector<Rigidbody2D*> moving_;
    std::vector<std::pair<int, Rigidbody2D*>> nested_;
    std::vector<Collider2D*> rehome_;
    std::vector<ContactRecord> incoming_, working_;
    std::vector<ChurnKey> churn_;
};

// Makes the engine step the current world's physics once per fixed step (after FixedUpdate).
void installPhysics();

}  // namespace eng
