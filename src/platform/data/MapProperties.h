#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace eng {

// Named values as a level file carries them (numbers, booleans, texts; class values as objects).
struct PropertyBag {
    json values = json::object();
    bool operator==(const PropertyBag&) const = default;
};

template <>
struct FieldCodec<PropertyBag> {
    static const char* typeName() { return "properties"; }
    static json get(const PropertyBag& b) { return b.values; }
    // Accepts an object of named values.
    static bool set(PropertyBag& b, const json& j, RefResolver&, std::string& err);
    static void copy(PropertyBag& d, const PropertyBag& s, const RemapFn&) { d = s; }
};

// A level's settings (camera bounds, music, auto-run...) from the map's custom properties, on
// the root object "Map". Colours read as "#RRGGBBAA" texts, object properties as Tiled ids.
class MapProperties : public Component {
    ENG_COMPONENT(MapProperties)
public:
    int width = 0;   // map size in tiles (= world units)
    int height = 0;
    PropertyBag properties;

    bool has(const std::string& name) const;
    // Numbers (int or float); def when missing or not a number.
    float getFloat(const std::string& name, float def = 0) const;
    // Whole numbers; def when missing or not an integer.
    int getInt(const std::string& name, int def = 0) const;
    bool getBool(const std::string& name, bool def = false) const;
    std::string getString(const std::string& name, const std::string& def = "") const;
    Color getColor(const std::string& name, const Color& def = Color::white()) const;
    // Adds or replaces a value (loader use; null removes).
    void set(const std::string& name, const json& value);
};

}  // namespace eng
