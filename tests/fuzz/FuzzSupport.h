#pragma once
// What both loader fuzzers share: stand-ins for the engine components that data files name, the
// fixture folder, and a count of what a load left in a world.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace fuzz {

class BoxCollider2D : public eng::Component {
    ENG_COMPONENT(BoxCollider2D)
public:
    eng::Vector2 size{1, 1};
    eng::Vector2 offset{0, 0};
    bool isTrigger = false;
};
ENG_REGISTER(BoxCollider2D) {
    t.field("size", &BoxCollider2D::size);
    t.field("offset", &BoxCollider2D::offset);
    t.field("isTrigger", &BoxCollider2D::isTrigger);
}

class Rigidbody2D : public eng::Component {
    ENG_COMPONENT(Rigidbody2D)
public:
    std::string bodyType = "Dynamic";
};
ENG_REGISTER(Rigidbody2D) { t.field("bodyType", &Rigidbody2D::bodyType); }

class Probe : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    float speed = 1;
    int count = 0;
    std::string label;
    eng::Color tint;
    eng::Ref<eng::Object> target;
    std::vector<eng::Ref<eng::Object>> targets;
    eng::Ref<Probe> partner;
};
ENG_REGISTER(Probe) {
    t.field("speed", &Probe::speed);
    t.field("count", &Probe::count);
    t.field("label", &Probe::label);
    t.field("tint", &Probe::tint);
    t.field("target", &Probe::target);
    t.field("targets", &Probe::targets);
    t.field("partner", &Probe::partner);
}

inline const std::string& fixtures() {
    static const std::string dir =
        (std::filesystem::path(__FILE__).parent_path() / ".." / "platform" / "data" / "fixtures").lexically_normal().string();
    return dir;
}

// Every object left in the world, templates included, once pending removals are swept.
inline size_t everything(eng::World& w) {
    w.sweep();
    eng::Object* sentinel = w.CreateObject("sentinel");
    size_t n = 0;
    for (uint64_t i = 1; i < sentinel->creationIndex(); ++i)
        if (w.FindByCreationIndex(i)) ++n;
    w.Destroy(sentinel);
    w.sweep();
    return n;
}

}  // namespace fuzz
