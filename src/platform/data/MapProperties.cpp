/*
 * Gives typed, forgiving reads over one JSON object of named values. The field codec replaces that
 * object as a whole and set() edits single entries; the getters search it by name. A missing name
 * and a value of the wrong type both give the caller's default, so code that must tell them apart
 * asks has() first.
 */
#include "platform/data/MapProperties.h"

#include <climits>

namespace eng {

ENG_REGISTER(MapProperties) {
    t.field("width", &MapProperties::width);
    t.field("height", &MapProperties::height);
    t.field("properties", &MapProperties::properties);
}

// On a wrong type only err is written and b keeps its old values; on success the old values are
// replaced, not merged.
bool FieldCodec<PropertyBag>::set(PropertyBag& b, const json& j, RefResolver&, std::string& err) {
    if (!j.is_object()) {
        err = "expected an object of named values, got " + std::string(j.type_name());
        return false;
    }
    b.values = j;
    return true;
}

bool MapProperties::has(const std::string& name) const { return properties.values.contains(name); }

float MapProperties::getFloat(const std::string& name, float def) const {
    auto it = properties.values.find(name);
    return it != properties.values.end() && it->is_number() ? it->get<float>() : def;
}

int MapProperties::getInt(const std::string& name, int def) const {
    auto it = properties.values.find(name);
    // A number written as 2.0 is stored as a float, so it gives def here while getFloat() reads it
    // as 2.
    if (it == properties.values.end() || !it->is_number_integer()) return def;
    const long long v = it->get<long long>();
    // 3000000000 fits long long but not int, so it gives def rather than a narrowed value.
    return v < INT_MIN || v > INT_MAX ? def : static_cast<int>(v);
}

bool MapProperties::getBool(const std::string& name, bool def) const {
    auto it = properties.values.find(name);
    return it != properties.values.end() && it->is_boolean() ? it->get<bool>() : def;
}

std::string MapProperties::getString(const std::string& name, const std::string& def) const {
    auto it = properties.values.find(name);
    return it != properties.values.end() && it->is_string() ? it->get<std::string>() : def;
}

Color MapProperties::getColor(const std::string& name, const Color& def) const {
    Color c = def;
    auto it = properties.values.find(name);
    // Parsing writes to a copy, so whatever a failed parse leaves in c is dropped and def is
    // returned.
    if (it != properties.values.end() && it->is_string() && Color::parseHex(it->get<std::string>(), c)) return c;
    return def;
}

void MapProperties::set(const std::string& name, const json& value) {
    if (value.is_null())
        properties.values.erase(name);
    else
        properties.values[name] = value;
}

}  // namespace eng
