/*
 * Builds the scenes and records the callbacks that the physics tests compare. ContactLog writes
 * each callback into one shared journal, and eventsOf() filters it by receiver. Call
 * freshPhysics() first, since the box builders create their objects in the current world.
 */
#include "PhysicsTestSupport.h"

namespace phystest {

ENG_REGISTER(ContactLog) {}
ENG_REGISTER(DestroyOnTrigger) {}
ENG_REGISTER(Mover) { t.field("stepPerFixedUpdate", &Mover::stepPerFixedUpdate); }

std::vector<std::string> eventsOf(const std::string& receiver) {
    std::vector<std::string> out;
    // The colon keeps a name from matching a longer one that starts with it. "Zone:TE:Crate" comes
    // back for Zone as "TE:Crate".
    const std::string prefix = receiver + ":";
    for (const auto& e : journal())
        if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
    return out;
}

void ContactLog::OnCollisionEnter2D(eng::Collision2D& c) {
    note("CE", *c.gameObject);
    enterNormal = c.normal;
    enterRelativeVelocity = c.relativeVelocity;
    enterPoints = c.contactCount;
    // The first contact is read only if there is one; otherwise the point is a default Vector2.
    enterPoint = c.contactCount > 0 ? c.contacts[0].point : eng::Vector2{};
    // "Right" means seen from this receiver: otherCollider is its own, while collider, gameObject
    // and rigidbody belong to the other side.
    enterRefsRight = c.otherCollider && &c.otherCollider->gameObject() == &gameObject() && c.collider &&
                     &c.collider->gameObject() == c.gameObject && c.rigidbody == c.collider->attachedRigidbody();
}

void ContactLog::note(const char* kind, const eng::Object& other) {
    journal().push_back(gameObject().name() + ":" + kind + ":" + other.name());
}

eng::World& freshPhysics() {
    eng::Engine::instance().reset();
    eng::installPhysics();
    eng::Physics2D::ResetLayerCollisions();
    // The journal is a function-local static, so it outlives the engine reset and must be emptied
    // here.
    journal().clear();
    return eng::Engine::instance().world();
}

void steps(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::instance().runFrame(0.02);
}

eng::Object* staticBox(const std::string& name, eng::Vector2 p, eng::Vector2 size, bool trigger) {
    eng::Object* o = eng::World::current().CreateObject(name);
    o->transform().setPosition(p);
    auto* b = o->AddComponent<eng::BoxCollider2D>();
    b->size = size;
    b->isTrigger = trigger;
    o->AddComponent<ContactLog>();
    return o;
}

eng::Object* bodyBox(const std::string& name, eng::Vector2 p, eng::Vector2 size, eng::RigidbodyType2D type) {
    eng::Object* o = eng::World::current().CreateObject(name);
    o->transform().setPosition(p);
    o->AddComponent<eng::Rigidbody2D>()->bodyType = type;
    o->AddComponent<eng::BoxCollider2D>()->size = size;
    o->AddComponent<ContactLog>();
    return o;
}

}  // namespace phystest
