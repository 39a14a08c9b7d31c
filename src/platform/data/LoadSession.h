#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/data/LoadError.h"
#include "platform/data/SceneRefs.h"

namespace eng {

class PrefabLibrary;
struct PrefabTemplate;

// One load of one data file: creates its objects, remembers them so a failed load can be
// taken back, and resolves object references once everything exists. Errors are raised as
// LoadFailure naming this session's file.
class LoadSession final : public RefResolver {
public:
    // Scene: live objects; references may also name objects already in the world.
    // Prefab: template objects; references stay inside the prefab.
    enum class Scope { Scene, Prefab };

    LoadSession(World& world, Scope scope, std::string file);
    LoadSession(const LoadSession&) = delete;

    World& world() const { return world_; }
    PrefabLibrary& prefabs() const;
    Scope scope() const { return scope_; }
    const std::string& file() const { return file_; }

    [[noreturn]] void raise(const std::string& object, const std::string& field, const std::string& what) const;

    // New object at the root (recorded as a root of this load) or under parent.
    Object* create(const std::string& name, Object* parent);
    // Copy of a prefab under parent, or at the root when parent is null (named like the
    // prefab's root, without the clone suffix). A group prefab instantiated at the root of a
    // scene yields its members as separate roots, references between them kept.
    std::vector<Object*> instantiate(const PrefabTemplate& prefab, Object* parent);
    const std::vector<Object*>& roots() const { return roots_; }

    // Records the data id of an object for {"id": N} references; duplicates are an error.
    void registerId(long long id, Object* o, const std::string& label);

    // Sets a registered field from data; label names the object in messages, fieldLabel the
    // field (default "Component.field"). A value naming scene objects ({"scene": ...}) resolves
    // with the other references in a scene; in a prefab it leaves the field open for its copies.
    void setField(Component& c, const FieldInfo& f, const json& value, const std::string& label,
                  const std::string& fieldLabel = "");
    // Looks up a component type by name and its field; raises for unknown ones.
    const FieldInfo& fieldOf(const TypeInfo& type, const std::string& field, const std::string& label) const;

    // Runs every deferred reference; raises on the first that does not resolve.
    void resolveReferences();
    // Marks everything this load created for destruction (a failed load leaves nothing behind).
    void discard();
    // Prefab scope, after resolveReferences: the fields left open for the scene of each copy.
    std::vector<SceneField> takeSceneFields();
    // Scene scope: the object a scene reference names, among this load's objects first, then
    // the world's; null with error set when there is none.
    Object* findInScene(const std::string& nameOrPath, std::string& error) const;

    // RefResolver
    void defer(std::function<void()> fn) override;
    Object* resolve(const json& ref, std::string& error) override;
    void fail(const std::string& field, const std::string& message) override;

private:
    struct Deferred {
        std::function<void()> fn;
        std::string object;
        std::string field;  // as messages name it
        std::string key;    // "Component.field": setting the field again drops this entry
        const Component* component = nullptr;
    };
    Object* findLoaded(const std::string& nameOrPath) const;
    void addRoot(Object* o) { roots_.push_back(o); }
    // A copy of a template with open fields: in a prefab they stay open on the copy, in a
    // scene they resolve with the other references.
    void adoptSceneFields(const PrefabTemplate& prefab, const CopyMap& map);

    World& world_;
    Scope scope_;
    std::string file_;
    std::vector<Object*> roots_;
    std::map<long long, Object*> ids_;
    std::vector<Deferred> deferred_;
    std::string ctxObject_, ctxField_, ctxKey_;
    const Component* ctxComponent_ = nullptr;
    std::vector<std::unique_ptr<SceneField>> open_;
    std::vector<std::unique_ptr<RefResolver>> recorders_;  // deferred work holds them by reference
    std::optional<LoadError> failed_;
};

}  // namespace eng
