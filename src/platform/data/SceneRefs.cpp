/*
 * Keeps references from prefab data to scene objects open until a copy exists, then fills them in.
 * markSceneRefs makes such values acceptable to the reference codecs, pairCopies walks a template
 * and its copy side by side, and carryOver uses that pairing to move the open fields to the copy.
 * bindSceneField then runs the field's setter again with a CopyResolver, which looks up scene
 * references and maps the others to the copy's own objects.
 */
#include "platform/data/SceneRefs.h"

#include <exception>

namespace eng {
namespace {

const char* const kSceneKey = "scene";

// Strips every trailing list suffix, so "object[]" and "object[][]" both give "object".
std::string baseTypeName(std::string name) {
    while (name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0) name.resize(name.size() - 2);
    return name;
}

// Walks objects and lists depth first, editing v in place and stopping at the first malformed
// reference. Run it once per value: a marked reference has two keys, so a second pass would refuse
// it.
bool mark(json& v, int& count, std::string& error) {
    if (v.is_object()) {
        if (auto it = v.find(kSceneKey); it != v.end()) {
            if (v.size() != 1 || !it->is_string() || it->get<std::string>().empty()) {
                error = "a scene reference is {\"scene\": \"name or path\"} and nothing else";
                return false;
            }
            // The reference codecs take objects carrying "id"; the null id tells it apart.
            v["id"] = nullptr;
            ++count;
            return true;
        }
    }
    if (v.is_object() || v.is_array())
        for (auto& e : v)
            if (!mark(e, count, error)) return false;
    return true;
}

// Lets a field's codec re-read its value on a copy: scene references are looked up, the others
// map to the copy's own objects. Deferred work runs right after the read, everything exists.
class CopyResolver final : public RefResolver {
public:
    CopyResolver(const SceneField& f, const SceneLookup& lookup) : f_(f), lookup_(lookup) {}

    void defer(std::function<void()> fn) override { later_.push_back(std::move(fn)); }

    // Inner references are found by their exact JSON text, so the keys of inner must be what
    // dump() gives for the same reference. An entry whose object is gone counts as not found.
    Object* resolve(const json& ref, std::string& error) override {
        if (const std::string* path = sceneRefPath(ref)) return lookup_(*path, error);
        auto it = f_.inner.find(ref.dump());
        if (it != f_.inner.end())
            if (Object* o = it->second.get()) return o;
        error = "reference " + ref.dump() + " names nothing in this copy";
        return nullptr;
    }

    // The codecs report every reference they could not fill here, lookups included.
    void fail(const std::string&, const std::string& message) override { missing_.push_back(message); }

    std::vector<std::string> run() {
        // Indexed, with the function moved out first, because a deferred function may itself call
        // defer and make later_ reallocate.
        for (size_t i = 0; i < later_.size(); ++i) {
            auto fn = std::move(later_[i]);
            try {
                fn();
            } catch (const std::exception& e) {
                missing_.push_back(e.what());
            }
        }
        return std::move(missing_);
    }

private:
    const SceneField& f_;
    const SceneLookup& lookup_;
    std::vector<std::function<void()>> later_;
    std::vector<std::string> missing_;
};

}  // namespace

bool holdsReferences(const FieldInfo& f) {
    const std::string base = baseTypeName(f.typeName);
    return base == "object" || base == "component" || base == "call";
}

bool markSceneRefs(json& value, int& count, std::string& error) {
    count = 0;
    return mark(value, count, error);
}

// The returned pointer points into ref and lives only as long as that value stays unchanged.
const std::string* sceneRefPath(const json& ref) {
    if (!ref.is_object()) return nullptr;
    auto it = ref.find(kSceneKey);
    return it != ref.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

void pairCopies(const Object& src, Object& dst, CopyMap& map) {
    map.objects[&src] = &dst;
    size_t k = 0;
    for (const auto& c : src.components()) {
        // Dead source components do not advance k, since the copy has no counterpart for them.
        // With source components A, dead B, C, the copy's index 1 pairs with C.
        if (!c->alive()) continue;
        if (k < dst.components().size()) map.components[c.get()] = dst.components()[k].get();
        ++k;
    }
    size_t i = 0;
    for (const Object* ch : src.children()) {
        if (ch->destroyRequested()) continue;
        if (Object* d = dst.child(i++)) pairCopies(*ch, *d, map);
    }
}

std::vector<SceneField> carryOver(const std::vector<SceneField>& open, const CopyMap& map) {
    std::vector<SceneField> out;
    for (const SceneField& f : open) {
        auto c = map.components.find(f.component.get());
        if (!f.component || c == map.components.end()) continue;
        // The value and field description are carried unchanged; only the component and the inner
        // targets are switched to the copy.
        SceneField moved{Ref<Component>(c->second), f.field, f.value, {}, f.file};
        for (const auto& [ref, target] : f.inner) {
            auto o = map.objects.find(target.get());
            // A reference that left the copied tree reads as empty rather than into the template.
            moved.inner[ref] = Ref<Object>(o == map.objects.end() ? nullptr : o->second);
        }
        out.push_back(std::move(moved));
    }
    return out;
}

// A field without a live component or a setter yields no messages. A setter that throws is treated
// like one that returns false.
std::vector<std::string> bindSceneField(const SceneField& f, const SceneLookup& lookup) {
    Component* c = f.component.get();
    if (!c || !f.field || !f.field->set) return {};
    CopyResolver r(f, lookup);
    std::string err;
    bool ok = false;
    try {
        ok = f.field->set(*c, f.value, r, err);
    } catch (const std::exception& e) {
        err = e.what();
    }
    // Deferred work runs even when the setter failed, so its messages are collected too; the
    // setter's own error is then put first.
    std::vector<std::string> missing = r.run();
    if (!ok) missing.insert(missing.begin(), err);
    return missing;
}

}  // namespace eng
