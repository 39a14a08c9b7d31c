#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Named sorting layers, back to front; a layer's index is its draw-order key.
class SortingLayers {
public:
    // Starts with Background, Default, Ground, Item, Enemy, Player, Foreground, Control and AboveUI
    // (effects drawn over the canvases).
    SortingLayers();

    // Index of the layer called name (exact match), or nullopt.
    std::optional<int> find(std::string_view name) const;
    // Index of name, or the Default layer's index for an unknown name (data typos still draw).
    int indexOr(std::string_view name) const;
    // Adds name in front of all layers and returns its index; an existing name returns its index.
    int add(const std::string& name);
    // Adds name just behind the layer 'before' (which moves one index up, as do the ones in front of it);
    // nullopt if 'before' is unknown. An existing name returns its index unchanged.
    std::optional<int> insertBefore(const std::string& name, std::string_view before);
    // Name of an index; empty if out of range.
    const std::string& name(int index) const;
    int count() const { return static_cast<int>(names_.size()); }
    // Changes whenever an index may have moved, so cached indices know to look again.
    uint64_t generation() const { return generation_; }

private:
    std::vector<std::string> names_;
    uint64_t generation_ = 1;
};

}  // namespace eng
