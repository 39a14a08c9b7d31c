/*
 * Holds the parts of the type registry that need no templates: the name lookups, the number
 * conversions and the null-tolerant object helpers. Registration fills the table through add, and
 * loaders and scripts then look types, fields and methods up by name. The parsers report failure
 * by returning false, and the JSON reader also fills in a message.
 */
#include "platform/core/TypeRegistry.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <cerrno>
#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {

json floatJson(float v) {
    // JSON has no notation for NaN or infinity, so these become null.
    if (!std::isfinite(v)) return nullptr;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return static_cast<double>(v);
    // Reading the short text back as a double is what makes a dump print 0.4; widening 0.4f
    // directly would print about 0.4000000059604645.
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(const std::string& n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::add(const std::string& name) {
    // A known name returns its existing entry, so registering again extends that entry instead of
    // losing it.
    auto& slot = types_[name];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = name;
    }
    return *slot;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [n, t] : types_) out.push_back(t.get());
    return out;
}

bool readFloats(const json& j, float* out, size_t n, std::string& err) {
    if (j.is_array() && j.size() == n) {
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) { err = "element " + std::to_string(i) + " is not a number"; return false; }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    static const char* keys[] = {"x", "y", "z", "w"};
    if (j.is_object() && n <= 4) {
        for (size_t i = 0; i < n; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) {
                // Only z may be left out, so {"x": 1, "y": 2} fits a three-number field as (1, 2,
                // 0). With four numbers, w is still required.
                if (i == 2) { out[i] = 0; continue; }
                err = std::string("missing \"") + keys[i] + "\"";
                return false;
            }
            if (!it->is_number()) { err = std::string("\"") + keys[i] + "\" is not a number"; return false; }
            out[i] = it->get<float>();
        }
        return true;
    }
    err = "expected a list of " + std::to_string(n) + " numbers, got " + std::string(j.type_name());
    return false;
}

bool ArgCodec<int>::parse(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it, so a stale value would reject
    // good input. The end check refuses trailing text such as "12a", and the range check matters
    // where long is wider than int.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool ArgCodec<float>::parse(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (*end) return false;
    out = v;
    return true;
}

bool ArgCodec<bool>::parse(const std::string& s, bool& out) {
    if (s == "true" || s == "True" || s == "1") { out = true; return true; }
    if (s == "false" || s == "False" || s == "0") { out = false; return true; }
    return false;
}

std::string objectPath(const Object* o) { return o ? o->path() : std::string(); }

Component* findComponentByType(Object* o, const TypeInfo& t) { return o ? o->GetComponent(t) : nullptr; }
const TypeInfo* typeOfComponent(const Component* c) { return c ? &c->type() : nullptr; }
Object* objectOfComponent(Component* c) { return c ? &c->gameObject() : nullptr; }

}  // namespace eng
