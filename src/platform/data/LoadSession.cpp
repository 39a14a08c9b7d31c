#include "platform/data/LoadSession.h"

#include <algorithm>
#include <functional>

#include "platform/data/PrefabLibrary.h"

namespace eng {

LoadSession::LoadSession(World& world, Scope scope, std::string file)
    : world_(world), scope_(scope), file_(std::move(file)) {}

PrefabLibrary& LoadSession::prefabs() const { return world_.system<PrefabLibrary>(); }

void LoadSession::raise(const std::string& object, const std::string& field, const std::string& what) const {
    raiseLoad(file_, object, field, what);
}

Object* LoadSession::create(const std::string& name, Object* parent) {
    if (parent) return world_.CreateObject(name, parent);
    Object* o = scope_ == Scope::Prefab ? world_.CreateTemplate(name) : world_.CreateObject(name);
    addRoot(o);
    return o;
}

namespace {
std::string withoutCloneSuffix(const std::string& name) {
    static const std::string suffix = "(Clone)";
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

// Pairs every object and component of a template tree with its copy, in the order
// World::Instantiate copies them (destroyed parts skipped).
void pairTrees(const Object& src, Object& dst, std::map<const Object*, Object*>& objects,
               std::vector<std::pair<const Component*, Component*>>& comps) {
    objects[&src] = &dst;
    size_t k = 0;
    for (const auto& c : src.components()) {
        if (!c->alive()) continue;
        if (k < dst.components().size()) comps.emplace_back(c.get(), dst.components()[k].get());
        ++k;
    }
    size_t i = 0;
    for (const Object* ch : src.children()) {
        if (ch->destroyRequested()) continue;
        if (Object* d = dst.child(i++)) pairTrees(*ch, *d, objects, comps);
    }
}
}  // namespace

std::vector<Object*> LoadSession::instantiate(const PrefabTemplate& prefab, Object* parent) {
    const Object* tpl = prefab.root.get();
    if (!tpl) raise("", "prefab", "prefab '" + prefab.name + "' is no longer loaded");
    if (parent) return {world_.Instantiate(*tpl, parent)};

    if (scope_ == Scope::Prefab) {
        // A copy made under a template parent is itself a template; lift it to the root.
        Object* holder = world_.CreateTemplate("holder");
        Object* copy = world_.Instantiate(*tpl, holder);
        copy->setParent(nullptr, false);
        world_.Destroy(holder);
        copy->setName(withoutCloneSuffix(copy->name()));
        addRoot(copy);
        return {copy};
    }

    if (!prefab.group) {
        Object* copy = world_.Instantiate(*tpl, nullptr);
        copy->setName(withoutCloneSuffix(copy->name()));
        addRoot(copy);
        return {copy};
    }

    // Group members become separate roots. Each copy remaps references inside itself only, so
    // copy the fields once more with a map covering every member.
    std::vector<Object*> out;
    std::map<const Object*, Object*> objects;
    std::vector<std::pair<const Component*, Component*>> comps;
    for (const Object* member : tpl->children()) {
        if (member->destroyRequested()) continue;
        Object* copy = world_.Instantiate(*member, nullptr);
        copy->setName(member->name());
        addRoot(copy);
        out.push_back(copy);
        pairTrees(*member, *copy, objects, comps);
    }
    const RemapFn remap = [&](Object* o) -> Object* {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    };
    for (auto& [src, dst] : comps)
        for (const auto& f : src->type().fields)
            if (f.copy) f.copy(*dst, *src, remap);
    return out;
}

void LoadSession::registerId(long long id, Object* o, const std::string& label) {
    if (!ids_.emplace(id, o).second) raise(label, "id", "id " + std::to_string(id) + " is used twice");
}

const FieldInfo& LoadSession::fieldOf(const TypeInfo& type, const std::string& field, const std::string& label) const {
    const FieldInfo* f = type.field(field);
    if (!f) raise(label, type.name + "." + field, "unknown field");
    if (!f->set) raise(label, type.name + "." + field, "read-only value");
    return *f;
}

void LoadSession::setField(Component& c, const FieldInfo& f, const json& value, const std::string& label) {
    const std::string where = c.type().name + "." + f.name;
    std::string err;
    const NumberRange range = f.typeName.rfind("int", 0) == 0 || f.typeName.rfind("enum", 0) == 0 ? NumberRange::Int
                              : f.typeName.rfind("uint", 0) == 0                                  ? NumberRange::Unsigned
                                                                                                  : NumberRange::Float;
    if (!checkValue(value, range, err)) raise(label, where, err);
    // A field set again replaces its earlier value, so its pending references are dropped
    // (they may point into storage the new value reallocates).
    std::erase_if(deferred_, [&](const Deferred& d) { return d.component == &c && d.field == where; });
    ctxObject_ = label;
    ctxField_ = where;
    ctxComponent_ = &c;
    bool ok = false;
    try {
        ok = f.set(c, value, *this, err);
    } catch (const std::exception& e) {
        ok = false;
        err = e.what();
    }
    ctxComponent_ = nullptr;
    if (failed_) throw LoadFailure{*failed_};
    if (!ok) raise(label, where, err);
}

void LoadSession::defer(std::function<void()> fn) {
    deferred_.push_back({std::move(fn), ctxObject_, ctxField_, ctxComponent_});
}

void LoadSession::fail(const std::string& field, const std::string& message) {
    if (!failed_) failed_ = LoadError{file_, ctxObject_, field.empty() ? ctxField_ : field, message};
}

void LoadSession::resolveReferences() {
    // Deferred work may defer more; index, and move each entry out before running it.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        Deferred d = std::move(deferred_[i]);
        ctxObject_ = d.object;
        ctxField_ = d.field;
        try {
            d.fn();
        } catch (const std::exception& e) {
            fail("", e.what());
        }
        if (failed_) throw LoadFailure{*failed_};
    }
    deferred_.clear();
}

Object* LoadSession::findLoaded(const std::string& s) const {
    const size_t slash = s.find('/');
    if (slash == std::string::npos) {
        std::function<Object*(Object*)> search = [&](Object* o) -> Object* {
            if (o->destroyRequested()) return nullptr;
            if (o->name() == s) return o;
            for (Object* c : o->children())
                if (Object* hit = search(c)) return hit;
            return nullptr;
        };
        for (Object* r : roots_)
            if (Object* hit = search(r)) return hit;
        return nullptr;
    }
    const std::string first = s.substr(0, slash);
    const std::string rest = s.substr(slash + 1);
    for (Object* r : roots_)
        if (!r->destroyRequested() && r->name() == first)
            if (Object* hit = rest.empty() ? r : r->Find(rest)) return hit;
    // Paths inside a prefab may start below its root ("Gun/Muzzle").
    for (Object* r : roots_)
        if (!r->destroyRequested())
            if (Object* hit = r->Find(s); hit && hit != r) return hit;
    return nullptr;
}

Object* LoadSession::resolve(const json& ref, std::string& error) {
    if (ref.is_number_integer() || ref.is_object()) {
        const json* idv = &ref;
        if (ref.is_object()) {
            auto it = ref.find("id");
            if (it == ref.end() || !it->is_number_integer()) {
                error = "an {\"id\": N} reference needs a whole number";
                return nullptr;
            }
            idv = &*it;
        }
        const long long id = idv->get<long long>();
        auto it = ids_.find(id);
        if (it == ids_.end() || it->second->destroyRequested()) {
            error = "no object with id " + std::to_string(id);
            return nullptr;
        }
        return it->second;
    }
    if (ref.is_string()) {
        const std::string s = ref.get<std::string>();
        if (s.empty()) {
            error = "empty object reference (write null for none)";
            return nullptr;
        }
        if (Object* o = findLoaded(s)) return o;
        if (scope_ == Scope::Scene)
            if (Object* o = world_.FindIncludingInactive(s)) return o;
        error = scope_ == Scope::Prefab ? "no object '" + s + "' in this prefab" : "no object named '" + s + "'";
        return nullptr;
    }
    error = "expected an object reference, got " + std::string(ref.type_name());
    return nullptr;
}

void LoadSession::discard() {
    for (Object* r : roots_) world_.Destroy(r);
    roots_.clear();
    ids_.clear();
    deferred_.clear();
}

}  // namespace eng
