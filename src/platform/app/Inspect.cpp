/*
 * Turns live scene state into JSON, either as a dump of the scene or as one value picked by a
 * dotted text reference. Dumps nest: the scene lists its objects, and each object lists its
 * components through the getters in the type registry. readValue splits a reference, finds the
 * object and component, reads the field through the same getters and lets descend walk into the
 * result. Nothing here changes the world.
 */
#include "platform/app/Inspect.h"

#include <map>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace eng {

using nlohmann::json;

namespace {

json vec(const Vector3& v) { return json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)}); }
json quat(const Quaternion& q) { return json::array({floatJson(q.x), floatJson(q.y), floatJson(q.z), floatJson(q.w)}); }

// Keeps empty pieces, so "a..b" gives three and an empty text gives one; readValue relies on there
// being a first piece. The loop runs one step past the last character to push the final piece.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// Joins the half-open range [from, to): over {a, b, c}, 0 to 2 with '.' gives "a.b".
std::string join(const std::vector<std::string>& parts, size_t from, size_t to, char sep) {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        if (i > from) s += sep;
        s += parts[i];
    }
    return s;
}

// Names without "local" are world values, and eulerAngles comes from the world rotation. An
// unknown name returns nullopt, which readValue turns into an error.
std::optional<json> transformField(const Object& o, const std::string& field) {
    const Transform& t = o.transform();
    if (field == "position") return vec(t.position());
    if (field == "localPosition") return vec(t.localPosition());
    if (field == "rotation") return quat(t.rotation());
    if (field == "eulerAngles") return vec(t.rotation().eulerAngles());
    if (field == "localScale") return vec(t.localScale());
    if (field == "lossyScale") return vec(t.lossyScale());
    return std::nullopt;
}

std::optional<json> objectField(const Object& o, const std::string& field) {
    if (field == "name") return json(o.name());
    if (field == "tag") return json(o.tag());
    if (field == "layer") return json(o.layer());
    // "active" takes the parents into account; use "activeSelf" for the object's own switch.
    if (field == "active" || field == "activeInHierarchy") return json(o.activeInHierarchy());
    if (field == "activeSelf") return json(o.activeSelf());
    if (field == "childCount") return json(o.children().size());
    return std::nullopt;
}

// Walks .x/.y/.z/.w, [n] and keys into a value.
std::optional<json> descend(json v, const std::vector<std::string>& subs, std::string& error) {
    // Axis letters apply to arrays alone, matching how vec and quat store their parts; on a JSON
    // object "x" is an ordinary key.
    static const std::map<std::string, size_t> axes{{"x", 0}, {"y", 1}, {"z", 2}, {"w", 3}};
    for (std::string s : subs) {
        std::optional<size_t> index;
        // References are split at dots, so an index is a piece of its own, as in "items.[2].x".
        // "[]" fails to parse, and "[-1]" wraps to a huge number that the range test below
        // rejects.
        if (!s.empty() && s.front() == '[' && s.back() == ']') {
            try {
                index = std::stoul(s.substr(1, s.size() - 2));
            } catch (...) {
                error = "bad index " + s;
                return std::nullopt;
            }
        } else if (v.is_array() && axes.count(s)) {
            index = axes.at(s);
        }
        if (index) {
            if (!v.is_array() || *index >= v.size()) {
                error = "no element " + s;
                return std::nullopt;
            }
            // The assignment takes its argument by value, so the element is copied out before the
            // array holding it is replaced.
            v = v[*index];
        } else if (v.is_object() && v.contains(s)) {
            v = v[s];
        } else {
            error = "no part '" + s + "'";
            return std::nullopt;
        }
    }
    return v;
}

}  // namespace

// Fields without a getter are left out. "enabled" is added just for disabled components, so its
// absence in a dump means the component is on.
json componentsJson(const Object& o) {
    json out = json::object();
    std::map<std::string, int> seen;
    for (const auto& c : o.components()) {
        const TypeInfo& t = c->type();
        json fields = json::object();
        for (const FieldInfo& f : t.fields)
            if (f.get) fields[f.name] = f.get(*c);
        if (!c->enabled()) fields["enabled"] = false;
        // Counts per type name, so two components of type Light become "Light" and "Light#2", the
        // same form componentNamed accepts.
        const int n = ++seen[t.name];
        out[n == 1 ? t.name : t.name + "#" + std::to_string(n)] = std::move(fields);
    }
    return out;
}

json objectJson(const Object& o) {
    return json{{"path", o.path()},
                {"name", o.name()},
                {"tag", o.tag()},
                {"layer", o.layer()},
                {"active", o.activeInHierarchy()},
                {"activeSelf", o.activeSelf()},
                {"position", vec(o.transform().position())},
                {"rotation", quat(o.transform().rotation())},
                {"scale", vec(o.transform().lossyScale())},
                {"components", componentsJson(o)}};
}

json sceneJson(const World& w, const std::string& sceneName) {
    json objects = json::array();
    // Objects already marked for destruction are still in the list, but no longer belong in a
    // dump.
    for (const Object* o : w.objects())
        if (!o->destroyRequested()) objects.push_back(objectJson(*o));
    return json{{"scene", sceneName}, {"objects", std::move(objects)}};
}

// The N-th component (1-based) whose type is named; "Type#2" in refs and dumps.
const Component* componentNamed(const Object& o, const std::string& name) {
    std::string type = name;
    int wanted = 1;
    // Without '#' the first match is wanted. A number below 1 finds nothing, since the count is
    // raised before it is compared, and text that isn't a number returns null.
    if (const auto hash = name.find('#'); hash != std::string::npos) {
        type = name.substr(0, hash);
        try {
            wanted = std::stoi(name.substr(hash + 1));
        } catch (...) {
            return nullptr;
        }
    }
    int seen = 0;
    for (const auto& c : o.components())
        if (c->type().name == type && ++seen == wanted) return c.get();
    return nullptr;
}

std::optional<json> clockValue(const std::string& field) {
    if (field == "timeScale") return json(floatJson(Time::timeScale()));
    if (field == "time") return json(floatJson(Time::time()));
    if (field == "frameCount") return json(Time::frameCount());
    if (field == "deltaTime") return json(floatJson(Time::deltaTime()));
    return std::nullopt;
}

std::optional<json> readValue(const World& w, const std::string& ref, std::string& error) {
    const std::vector<std::string> parts = split(ref, '.');
    // The clock form has exactly two pieces. An object called "Time" remains reachable, as object
    // references need at least three.
    if (parts.size() == 2 && parts[0] == "Time") {
        if (auto v = clockValue(parts[1])) return v;
        error = "the clock has no '" + parts[1] + "' (timeScale, time, frameCount, deltaTime)";
        return std::nullopt;
    }
    if (parts.size() < 3) {
        error = "'" + ref + "' is not PATH.Component.field";
        return std::nullopt;
    }
    // Object names may hold dots, so try the shortest path that names an object with that component.
    std::string lastMiss = "no object '" + parts[0] + "'";
    // For "Door.v2.Transform.position.y", i = 1 tries object "Door" with component "v2"; if that
    // fails, i = 2 tries "Door.v2" with Transform, field position and the rest {y}. The bound i +
    // 1 < size guarantees there is a piece for the field.
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        const std::string path = join(parts, 0, i, '.');
        const Object* o = w.FindIncludingInactive(path);
        if (!o) {
            // Keep the more telling message of a shorter path that did name an object.
            if (lastMiss.rfind("no object", 0) == 0) lastMiss = "no object '" + path + "'";
            continue;
        }
        const std::string& comp = parts[i];
        const std::string& field = parts[i + 1];
        const std::vector<std::string> subs(parts.begin() + static_cast<long>(i) + 2, parts.end());
        std::optional<json> v;
        if (comp == "Transform") {
            v = transformField(*o, field);
        } else if (comp == "GameObject") {
            v = objectField(*o, field);
        } else {
            const Component* c = componentNamed(*o, comp);
            if (!c) {
                // A missing component is not final, because a longer path may name another object;
                // an unknown field further down ends the search.
                lastMiss = "object '" + path + "' has no " + comp;
                continue;
            }
            // Handled ahead of the declared fields, so "enabled" means the component's own switch
            // even if the type declares a field of that name.
            if (field == "enabled") {
                v = json(c->enabled());
            } else {
                for (const FieldInfo& f : c->type().fields)
                    if (f.name == field && f.get) v = f.get(*c);
            }
        }
        if (!v) {
            error = comp + " of '" + path + "' has no field '" + field + "'";
            return std::nullopt;
        }
        return descend(*v, subs, error);
    }
    error = lastMiss;
    return std::nullopt;
}

}  // namespace eng
