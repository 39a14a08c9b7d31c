// Feeds arbitrary bytes to the prefab and scene loaders: they must never crash, a file that does
// not load must leave nothing behind, and a prefab that loads must copy.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/SceneLoader.h"

namespace fuzzprefab {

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

const std::string& fixtures() {
    static const std::string dir =
        (std::filesystem::path(__FILE__).parent_path() / ".." / "platform" / "data" / "fixtures").lexically_normal().string();
    return dir;
}

// Every object left in the world, templates included, once pending removals are swept.
size_t everything(eng::World& w) {
    w.sweep();
    eng::Object* sentinel = w.CreateObject("sentinel");
    size_t n = 0;
    for (uint64_t i = 1; i < sentinel->creationIndex(); ++i)
        if (w.FindByCreationIndex(i)) ++n;
    w.Destroy(sentinel);
    w.sweep();
    return n;
}

}  // namespace fuzzprefab

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::log::Level, std::string_view) {});
    eng::Assets::setRoot(fuzzprefab::fixtures());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        eng::World world;
        eng::Object* tpl = eng::Prefabs::loadText(world, "Fuzz", text, "prefabs/Fuzz.json");
        if (!tpl && fuzzprefab::everything(world) != 0) std::abort();
        if (tpl && !eng::Prefabs::instantiate(world, "Fuzz")) std::abort();  // a loaded prefab copies
    }
    {
        eng::World world;
        const bool ok = eng::loadSceneText(world, text, "fuzz.json");
        if (!ok && fuzzprefab::everything(world) != 0) std::abort();
    }
    return 0;
}
