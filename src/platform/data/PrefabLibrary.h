#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/data/SceneRefs.h"

namespace eng {

// A loaded prefab: a template tree in its world. A group prefab ("objects": [...]) keeps its
// members under an unnamed holder template.
struct PrefabTemplate {
    std::string name;
    std::string file;  // as messages name it
    Ref<Object> root;
    bool group = false;
    // Fields naming objects of the scene a copy lands in; empty in the template itself.
    std::vector<SceneField> sceneFields;
};

// Prefab documents read ahead of a build (a scene's prepare step), by prefab name.
using PreloadedPrefabs = std::map<std::string, std::shared_ptr<const nlohmann::json>>;

// The per-world cache of prefab templates (World::system<PrefabLibrary>()).
class PrefabLibrary {
public:
    explicit PrefabLibrary(World& world) : world_(world) {}

    // The template for assets/prefabs/<name>.json, loaded on first use. Null when no such file
    // exists; a file that does not load raises a LoadFailure naming that file.
    const PrefabTemplate* require(const std::string& name);
    // Builds a prefab from a document (replacing a cached one of that name); raises on errors.
    const PrefabTemplate* build(const std::string& name, const nlohmann::json& doc, const std::string& file);
    // True while prefab name is being built (a prefab that contains itself).
    bool building(const std::string& name) const;
    // Drops a cached template (and destroys it).
    void forget(const std::string& name);

    // Documents to use instead of reading files, for the duration of one build (may be null).
    void setPreloaded(const PreloadedPrefabs* p) { preloaded_ = p; }

    // Templates added after mark() can be taken back when the load that needed them fails.
    size_t mark() const { return added_.size(); }
    void rollback(size_t mark);
    void commit(size_t mark);

    // A prefab name must stay inside the prefabs folder: no "..", no absolute path.
    static bool validName(const std::string& name);
    static std::string fileFor(const std::string& name);

private:
    World& world_;
    std::map<std::string, PrefabTemplate> cache_;
    std::vector<std::string> loading_;  // the chain being built, to refuse cycles
    std::vector<std::string> added_;
    const PreloadedPrefabs* preloaded_ = nullptr;
};

// Prefabs as game code uses them.
class Prefabs {
public:
    // Template of prefab name in world, loaded once; null (one logged line) when it does not load.
    static Object* get(World& world, const std::string& name);
    // A live copy (named "<root>(Clone)") at the root or under parent; null when it does not load.
    // Its scene references ({"scene": ...}) are looked up in the world before it wakes; one that
    // names nothing stays null with one logged line. (A plain World::Instantiate of the
    // template leaves them null.)
    static Object* instantiate(World& world, const std::string& name, Object* parent = nullptr);
    static Object* instantiate(World& world, const std::string& name, const Vector3& position, const Quaternion& rotation);
    // Builds prefab name from JSON text (replacing a cached one); label names it in messages.
    // Null (one logged line) when it does not load; the world is then unchanged.
    static Object* loadText(World& world, const std::string& name, std::string_view text, const std::string& label);
};

}  // namespace eng
