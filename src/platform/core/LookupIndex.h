#pragma once
#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
class Object;

// The world's lookups by name, tag and component type, kept as creation-ordered lists so a search
// reads only the objects it could answer with instead of the whole world. Templates are left out
// (no lookup finds them); the world tells the index about every creation, rename, retag and
// removal.
class LookupIndex {
public:
    void addObject(Object& o);
    void renamed(Object& o, const std::string& oldName);
    void retagged(Object& o, const std::string& oldTag);
    void addComponent(Component& c);
    // Drops objects whose removal has begun and components that are dying, in one pass per list
    // that held any of them (called once per sweep, so removing n objects costs O(n) in all).
    void removeDead(const std::vector<Object*>& deadObjects, const std::vector<Component*>& deadComponents);
    void clear();

    // Objects called name / tagged tag, in creation order (dying ones included; callers filter).
    const std::vector<Object*>& named(const std::string& name) const;
    const std::vector<Object*>& tagged(const std::string& tag) const;
    // Component lists by exact class, each in creation order of (object, component).
    const std::unordered_map<std::type_index, std::vector<Component*>>& byType() const { return byType_; }
    // Changes whenever a class list goes from empty to holding a component, the only moment the
    // answer to "which lists hold a T" can change (a list's class never does).
    uint64_t typeGeneration() const { return typeGeneration_; }

private:
    using Objects = std::unordered_map<std::string, std::vector<Object*>>;
    static void insertOrdered(std::vector<Object*>& list, Object& o);
    static void eraseOne(std::vector<Object*>& list, const Object& o);
    Objects byName_, byTag_;
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    uint64_t typeGeneration_ = 1;
};

}  // namespace eng
