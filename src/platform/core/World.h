#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LookupIndex.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {

// Systems that mirror objects (physics, rendering) hear about lifecycle changes here.
class WorldListener {
public:
    virtual ~WorldListener() = default;
    virtual void onComponentAdded(Component&) {}
    // Called when an object's activeInHierarchy changes (after its components were told).
    virtual void onActiveChanged(Object&, bool) {}
    virtual void onComponentEnabled(Component&, bool) {}
    virtual void onLayerChanged(Object&) {}
    // Called just before the component is freed.
    virtual void onComponentRemoved(Component&) {}
};

// Every live object: the loaded scene's and those kept across loads, plus templates.
// Runs the per-frame phases in creation order (the Engine decides when).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;

    // The world the running engine uses (set by the Engine); game code reaches it through components.
    static World& current();
    static void setCurrent(World* w);

    // New active object at the root (or under parent), position zero.
    Object* CreateObject(const std::string& name, Object* parent = nullptr);
    // New template object: never updated, found or simulated; copied with Instantiate.
    Object* CreateTemplate(const std::string& name, Object* parent = nullptr);
    // Copies an object tree; the copy's name gets " (Clone)"-style suffix "(Clone)". Awake runs for the
    // whole copy once it is complete. References inside the tree point to the copies.
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    Object* Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation);

    // Marks for removal at the end of this frame, or after delay seconds of scaled time.
    void Destroy(Object* o, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    // Keeps a root object (and its children) when another scene loads.
    void DontDestroyOnLoad(Object* o);

    // Lookups over active, non-template objects unless stated. Find takes a name or an "a/b/c" path.
    // Each reads only the objects of that name, tag or component class (an index), not the world.
    Object* Find(const std::string& nameOrPath) const;
    // Same, including inactive objects.
    Object* FindIncludingInactive(const std::string& nameOrPath) const;
    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindGameObjectsWithTag(const std::string& tag) const;
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    Object* FindByCreationIndex(uint64_t index) const;

    // Objects in creation order (templates excluded).
    std::vector<Object*> objects() const;
    size_t objectCount() const;

    // Frame phases (DESIGN frame steps 3-7).
    void runFixedUpdate();
    void runStart();
    void runUpdate();
    void runRoutinesAndInvokes();
    void runLateUpdate();
    // Removes objects and components destroyed this frame.
    void sweep();
    // Destroys every object not kept across loads (and not a template); sweeps at once.
    void unloadScene();
    // Destroys everything, templates included.
    void clear();

    // Awake/OnEnable for objects created while loading, in creation order; their Start comes next frame.
    void beginBatch();
    void endBatch();

    RoutineScheduler& routines() { return routines_; }

    // Per-world state of an engine system (physics world, draw lists), created on first use as
    // T(World&) and destroyed after every object of the world is gone.
    template <typename T> T& system();
    // The system if it exists, else nullptr.
    template <typename T> T* findSystem() const;
    void addListener(WorldListener* l);
    void removeListener(WorldListener* l);

    // Delayed calls of registered methods.
    void invoke(Component* c, const std::string& method, float delay, float repeat);
    void cancelInvoke(const Component* c, const std::string* method);
    bool isInvoking(const Component* c, const std::string& method) const;

    // Engine internals used by Object and Component.
    void componentAttached(Component& c);
    void activeChanged(Object& o);
    void componentEnabledChanged(Component& c);
    void layerChanged(Object& o);
    void nameChanged(Object& o, const std::string& oldName);
    void tagChanged(Object& o, const std::string& oldTag);

private:
    Object* create(const std::string& name, Object* parent, bool asTemplate);
    void awaken(Object& o);
    void setHierarchyActive(Object& o, bool parentActive);
    void markDestroy(Object& o);
    void removeComponentNow(Component& c);
    Object* findIn(const std::string& nameOrPath, bool includeInactive) const;
    template <typename F> void runPhase(std::vector<Component*>& list, F&& call);
    // A component a type lookup may answer with.
    static bool findable(const Component& c, bool includeInactive) {
        const Object& o = *c.object_;
        return !c.dying_ && !o.destroyRequested_ && (includeInactive || o.activeInHierarchy_);
    }
    // The class lists whose components are T (remembered per T until a new class list fills).
    template <typename T> const std::vector<const std::vector<Component*>*>& listsOf() const;
    struct ListsOfType {
        uint64_t generation = 0;
        std::vector<const std::vector<Component*>*> lists;
    };
    mutable std::unordered_map<std::type_index, ListsOfType> listsOfType_;
    static bool createdBefore(const Component* a, const Component* b) {
        const uint64_t oa = a->object_->order_, ob = b->object_->order_;
        return oa != ob ? oa < ob : a->order_ < b->order_;
    }

    struct Invocation {
        Ref<Component> target;
        std::string method;
        double due = 0;
        float repeat = -1;
        uint64_t frame = 0;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double due = 0;
    };

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> updateList_, fixedList_, lateList_, startPending_;
    std::vector<Invocation> invokes_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<WorldListener*> listeners_;
    std::vector<Object*> batch_;
    int batchDepth_ = 0;
    bool anyDestroyed_ = false;
    uint64_t nextObjectIndex_ = 1;
    uint64_t nextComponentIndex_ = 1;
    RoutineScheduler routines_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> systems_;
    LookupIndex index_;
};

template <typename T>
T& World::system() {
    auto& slot = systems_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>(*this);
    return *static_cast<T*>(slot.get());
}

template <typename T>
T* World::findSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <typename T>
const std::vector<const std::vector<Component*>*>& World::listsOf() const {
    ListsOfType& cached = listsOfType_[std::type_index(typeid(T))];
    if (cached.generation != index_.typeGeneration()) {
        // Every list holds one exact class, so its first entry tells whether the whole list is a T.
        cached.lists.clear();
        for (const auto& [type, list] : index_.byType())
            if (!list.empty() && dynamic_cast<const T*>(list.front())) cached.lists.push_back(&list);
        cached.generation = index_.typeGeneration();
    }
    return cached.lists;
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
    const Component* best = nullptr;
    for (const std::vector<Component*>* list : listsOf<T>()) {
        for (const Component* c : *list) {
            if (!findable(*c, includeInactive)) continue;
            if (!best || createdBefore(c, best)) best = c;
            break;
        }
    }
    return best ? dynamic_cast<T*>(const_cast<Component*>(best)) : nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<Component*> found;
    for (const std::vector<Component*>* list : listsOf<T>())
        for (Component* c : *list)
            if (findable(*c, includeInactive)) found.push_back(c);
    std::sort(found.begin(), found.end(), createdBefore);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
    return out;
}

}  // namespace eng
