/*
 * Keeps lists of objects per name and per tag, and of components per exact class, for lookups to
 * read. Each list is sorted by creation order, which lets single entries be placed and found by
 * binary search. Additions, renames and retags come in one at a time, while removals are batched
 * in removeDead. The lists hold bare pointers that removeDead still reads through, so it has to
 * run before the dead objects are freed.
 */
#include "platform/core/LookupIndex.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {

namespace {
const std::vector<Object*> kNone;

bool objectBefore(const Object* a, uint64_t order) { return a->creationIndex() < order; }

// A component's place in creation order: its object's, then its own.
bool componentBefore(const Component* a, const Component* b) {
    const uint64_t oa = a->gameObject().creationIndex(), ob = b->gameObject().creationIndex();
    return oa != ob ? oa < ob : a->creationIndex() < b->creationIndex();
}
}  // namespace

void LookupIndex::insertOrdered(std::vector<Object*>& list, Object& o) {
    // New objects come last almost always, so this is an append.
    if (list.empty() || list.back()->creationIndex() < o.creationIndex()) {
        list.push_back(&o);
        return;
    }
    // Reached when an older object takes on this name or tag: with indices 3, 7 and 9 in the list,
    // object 5 goes in before 7.
    list.insert(std::lower_bound(list.begin(), list.end(), o.creationIndex(), objectBefore), &o);
}

void LookupIndex::eraseOne(std::vector<Object*>& list, const Object& o) {
    auto it = std::lower_bound(list.begin(), list.end(), o.creationIndex(), objectBefore);
    if (it != list.end() && *it == &o) list.erase(it);
}

void LookupIndex::addObject(Object& o) {
    if (o.isTemplate()) return;
    insertOrdered(byName_[o.name()], o);
    insertOrdered(byTag_[o.tag()], o);
}

void LookupIndex::renamed(Object& o, const std::string& oldName) {
    if (o.isTemplate()) return;
    // The object already carries its new name here, so its old list can be found only through
    // oldName.
    if (auto it = byName_.find(oldName); it != byName_.end()) eraseOne(it->second, o);
    insertOrdered(byName_[o.name()], o);
}

void LookupIndex::retagged(Object& o, const std::string& oldTag) {
    if (o.isTemplate()) return;
    if (auto it = byTag_.find(oldTag); it != byTag_.end()) eraseOne(it->second, o);
    insertOrdered(byTag_[o.tag()], o);
}

void LookupIndex::addComponent(Component& c) {
    if (c.gameObject().isTemplate()) return;
    auto& list = byType_[std::type_index(typeid(c))];
    // Has to be tested before the insert. A list that removeDead emptied stays in the map and
    // counts again when it is refilled.
    if (list.empty()) ++typeGeneration_;
    if (list.empty() || componentBefore(list.back(), &c)) {
        list.push_back(&c);
        return;
    }
    list.insert(std::upper_bound(list.begin(), list.end(), &c, componentBefore), &c);
}

void LookupIndex::removeDead(const std::vector<Object*>& deadObjects, const std::vector<Component*>& deadComponents) {
    // Gathers the affected keys first, so each list is filtered once however many of its entries
    // died.
    std::set<std::string> names, tags;
    std::set<std::type_index> types;
    for (const Object* o : deadObjects) {
        if (o->isTemplate()) continue;
        names.insert(o->name());
        tags.insert(o->tag());
        // A dead object takes its components out of the lists too, even those not named in
        // deadComponents.
        for (const auto& c : o->components()) types.insert(std::type_index(typeid(*c)));
    }
    for (const Component* c : deadComponents) types.insert(std::type_index(typeid(*c)));
    const std::unordered_set<const Object*> deadSet(deadObjects.begin(), deadObjects.end());
    auto objectGone = [&](const Object* o) { return deadSet.count(o) != 0; };
    for (const auto& n : names)
        if (auto it = byName_.find(n); it != byName_.end()) {
            std::erase_if(it->second, objectGone);
            if (it->second.empty()) byName_.erase(it);
        }
    for (const auto& t : tags)
        if (auto it = byTag_.find(t); it != byTag_.end()) {
            std::erase_if(it->second, objectGone);
            if (it->second.empty()) byTag_.erase(it);
        }
    const std::unordered_set<const Component*> deadComps(deadComponents.begin(), deadComponents.end());
    for (const auto& t : types)
        if (auto it = byType_.find(t); it != byType_.end())
            std::erase_if(it->second, [&](const Component* c) {
                return deadComps.count(c) != 0 || deadSet.count(&c->gameObject()) != 0;
            });
}

void LookupIndex::clear() {
    // The generation moves on instead of returning to its starting value, so an answer cached
    // before the clear cannot pass for a current one.
    ++typeGeneration_;
    byName_.clear();
    byTag_.clear();
    byType_.clear();
}

const std::vector<Object*>& LookupIndex::named(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? kNone : it->second;
}

const std::vector<Object*>& LookupIndex::tagged(const std::string& tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? kNone : it->second;
}

}  // namespace eng
