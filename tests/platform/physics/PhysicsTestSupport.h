#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace phystest {

// Every contact callback a ContactLog sees, as "<receiver>:<TE|TX|CE|CX>:<other>", in order.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Events of one receiver, without its name: {"TE:Zone", ...}.
std::vector<std::string> eventsOf(const std::string& receiver);

class ContactLog : public eng::Component {
    ENG_COMPONENT(ContactLog)
public:
    void OnTriggerEnter2D(eng::Collider2D& other) override { note("TE", other.gameObject()); }
    void OnTriggerExit2D(eng::Collider2D& other) override { note("TX", other.gameObject()); }
    void OnCollisionEnter2D(eng::Collision2D& c) override;
    void OnCollisionExit2D(eng::Collision2D& c) override { note("CX", *c.gameObject); }

    // Copy of the last collision enter (pointers only valid in the callback; values kept).
    eng::Vector2 enterNormal, enterRelativeVelocity, enterPoint;
    int enterPoints = 0;
    bool enterRefsRight = false;  // collider/otherCollider/rigidbody/gameObject named the right things

private:
    void note(const char* kind, const eng::Object& other);
};

// Destroys its own object on its first trigger contact.
class DestroyOnTrigger : public eng::Component {
    ENG_COMPONENT(DestroyOnTrigger)
public:
    void OnTriggerEnter2D(eng::Collider2D&) override { world().Destroy(&gameObject()); }
};

// Moves its object by `stepPerFixedUpdate` in world space every fixed step.
class Mover : public eng::Component {
    ENG_COMPONENT(Mover)
public:
    eng::Vector3 stepPerFixedUpdate;
    void FixedUpdate() override { transform().Translate(stepPerFixedUpdate, eng::Space::World); }
};

// A fresh engine with physics installed and every layer touching every layer.
eng::World& freshPhysics();
// n frames of exactly one fixed step each.
void steps(int n);

// A static box (no Rigidbody2D).
eng::Object* staticBox(const std::string& name, eng::Vector2 pos, eng::Vector2 size, bool trigger = false);
// A box with a Rigidbody2D of the given type.
eng::Object* bodyBox(const std::string& name, eng::Vector2 pos, eng::Vector2 size = {1, 1},
                     eng::RigidbodyType2D type = eng::RigidbodyType2D::Dynamic);

inline eng::Rigidbody2D* rb(eng::Object* o) { return o->GetComponent<eng::Rigidbody2D>(); }
inline eng::BoxCollider2D* box(eng::Object* o) { return o->GetComponent<eng::BoxCollider2D>(); }
inline eng::Vector3 pos(eng::Object* o) { return o->transform().position(); }

}  // namespace phystest
