/*
 * Ties together the parts of one scene object, which owns its transform and components but only
 * points at its world, parent and children. State the world must react to goes through setters
 * that report to it, while marks without a setter, such as the template and destroy flags, are
 * open to World as a friend. The component templates are defined at the end, once Component is
 * complete, and pass over components that are already dying.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

class Component;
class World;

// A scene object: name, tag, layer, active flag, parent/children, a transform and components.
class Object : public Lifetime {
public:
    Object(World& world, std::string name);
    ~Object() override;
    Object(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // Layers are 0..31; physics re-filters this object's colliders at once.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Inactive objects get no callbacks, their routines end and their colliders leave the world.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Re-parents (nullptr: to the root); worldPositionStays keeps the world pose.
    void setParent(Object* parent, bool worldPositionStays = true);
    // Finds a descendant by relative path "a/b/c" (inactive ones included).
    Object* Find(const std::string& path) const;
    Object* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // "Root/Child/Leaf".
    std::string path() const;

    template <typename T> T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World& world() const { return *world_; }
    uint64_t creationIndex() const { return order_; }
    bool isTemplate() const { return template_; }
    bool keptAcrossLoads() const { return kept_; }
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    Component* attach(std::unique_ptr<Component> c);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Not updated by this class itself; SetActive and setParent report to the world instead.
    bool activeInHierarchy_ = true;
    // LookupIndex tests this when adding, renaming and removing, so changing it while the object
    // is listed would leave a stale entry.
    bool template_ = false;
    bool kept_ = false;
    bool destroyRequested_ = false;
    // Sort key of the name and tag lists, so it has to be set before the object is indexed and
    // stay fixed from then on.
    uint64_t order_ = 0;
    Object* parent_ = nullptr;
    // Borrowed pointers: this object's destructor does not free its children.
    std::vector<Object*> children_;
    // Declared before components_, so it is destroyed after them and still exists while their
    // destructors run.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng

#include "platform/core/Component.h"

namespace eng {

template <typename T>
T* Object::AddComponent() {
    return static_cast<T*>(attach(std::make_unique<T>()));
}
template <typename T>
T* Object::GetComponent() const {
    // The cast also accepts classes derived from T, whereas the TypeInfo overload needs the exact
    // type.
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->dying_) return t;
    return nullptr;
}
template <typename T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->dying_) out.push_back(t);
    return out;
}
template <typename T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    // Each child repeats this test, so an inactive object cuts off its whole subtree.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    // This object comes first, then each child's full subtree in turn, so a deep match under the
    // first child wins over a direct match on the second.
    if (T* t = GetComponent<T>()) return t;
    for (Object* c : children_)
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <typename T>
T* Object::GetComponentInParent() const {
    // The search starts at this object, not its parent, and takes no account of active flags.
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace eng
