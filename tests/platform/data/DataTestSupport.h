#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"

// Stand-ins for the physics components walls and prefabs use, registered under the same
// names, plus a probe with a field of each kind the loaders set.
namespace datatest {

class BoxCollider2D : public eng::Component {
    ENG_COMPONENT(BoxCollider2D)
public:
    eng::Vector2 size{1, 1};
    eng::Vector2 offset{0, 0};
    bool isTrigger = false;
};

class Rigidbody2D : public eng::Component {
    ENG_COMPONENT(Rigidbody2D)
public:
    std::string bodyType = "Dynamic";
    float mass = 1;
};

class Probe : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    void Awake() override { ++awakened(); }
    static int& awakened() {
        static int n = 0;
        return n;
    }

    // What a UI call bound to this object runs.
    void Jump() { ++jumps; }
    int jumps = 0;

    float speed = 1;
    int count = 0;
    std::string label;
    eng::Color tint = eng::Color::white();
    eng::Ref<eng::Object> target;
    std::vector<eng::Ref<eng::Object>> targets;
    eng::Ref<Probe> partner;
};

// Notes in Awake whether its reference was already resolved.
class Watcher : public eng::Component {
    ENG_COMPONENT(Watcher)
public:
    void Awake() override { sawTarget = target.get() != nullptr; }
    eng::Ref<eng::Object> target;
    bool sawTarget = false;
};

inline std::string fixtures() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }

// Assets rooted at the fixtures; error lines captured; probe wake-ups counted from zero.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Assets::setRoot(fixtures());
        Probe::awakened() = 0;
        eng::log::setSink([this](eng::log::Level l, std::string_view t) {
            if (l == eng::log::Level::Error) errors.emplace_back(t);
        });
    }
    void TearDown() override { eng::log::setSink(nullptr); }

    std::vector<std::string> errors;
};

// Every object of the world, templates included (after a sweep, so pending removals are gone).
inline size_t allObjects(eng::World& w) {
    w.sweep();
    eng::Object* sentinel = w.CreateObject("sentinel");
    size_t n = 0;
    for (uint64_t i = 1; i < sentinel->creationIndex(); ++i)
        if (w.FindByCreationIndex(i)) ++n;
    w.Destroy(sentinel);
    w.sweep();
    return n;
}

template <typename T>
T* get(eng::Object* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace datatest
