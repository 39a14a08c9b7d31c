/*
 * Keeps the layer names in one vector whose positions are the draw-order keys. Lookups by name
 * search it linearly, and both ways of adding search first, so a name stays unique. A real
 * insertion raises the generation, which tells holders of cached indices to look again.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace eng {

SortingLayers::SortingLayers()
    : names_{"Background", "Default", "Ground", "Item", "Enemy", "Player", "Foreground", "Control", "AboveUI"} {}

std::optional<int> SortingLayers::find(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) return std::nullopt;
    return static_cast<int>(it - names_.begin());
}

int SortingLayers::indexOr(std::string_view name) const {
    if (auto i = find(name)) return *i;
    return find("Default").value_or(0);
}

int SortingLayers::add(const std::string& name) {
    if (auto i = find(name)) return *i;
    names_.push_back(name);
    ++generation_;
    return count() - 1;
}

std::optional<int> SortingLayers::insertBefore(const std::string& name, std::string_view before) {
    if (auto i = find(name)) return *i;
    auto at = find(before);
    if (!at) return std::nullopt;
    // With the starting list, inserting before Ground returns 2 and moves Ground to 3.
    names_.insert(names_.begin() + *at, name);
    ++generation_;
    return *at;
}

const std::string& SortingLayers::name(int index) const {
    static const std::string kNone;
    if (index < 0 || index >= count()) return kNone;
    return names_[index];
}

}  // namespace eng
