/*
 * Runs the load of one data file: it creates objects, sets their fields and resolves references
 * between them in a later pass. setField hands each field's setter a resolver, through which the
 * setter can look up objects, queue work in deferred_ or report a failure. The ctx members say
 * which object and field such a call belongs to, so setField and resolveReferences fill them
 * before running foreign code. The first failure is kept in failed_ and thrown as a LoadFailure.
 * In Prefab scope, values naming scene objects wait in open_ until takeSceneFields hands them
 * over, which has to come after resolveReferences.
 */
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

// Only parentless objects enter roots_. findLoaded reaches the others by walking down from their
// root.
Object* LoadSession::create(const std::string& name, Object* parent) {
    if (parent) return world_.CreateObject(name, parent);
    Object* o = scope_ == Scope::Prefab ? world_.CreateTemplate(name) : world_.CreateObject(name);
    addRoot(o);
    return o;
}

namespace {
// Strips one suffix at most: "Gun(Clone)" becomes "Gun", and "Gun(Clone)(Clone)" becomes
// "Gun(Clone)".
std::string withoutCloneSuffix(const std::string& name) {
    static const std::string suffix = "(Clone)";
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

// Records what a prefab's open field refers to: scene references stay empty in the template,
// the others resolve in the prefab and are remembered for the copies.
class TemplateRefs final : public RefResolver {
public:
    TemplateRefs(LoadSession& s, SceneField& field) : s_(s), field_(field) {}

    void defer(std::function<void()> fn) override { s_.defer(std::move(fn)); }

    Object* resolve(const json& ref, std::string& error) override {
        // Remembers what the latest lookup was, so that fail can tell an expected empty result
        // from a real error. The next lookup overwrites it.
        sceneRef_ = sceneRefPath(ref) != nullptr;
        if (sceneRef_) return nullptr;
        Object* o = s_.resolve(ref, error);
        // The key is the reference's JSON text, so "Gun" and {"id": 5} are separate entries even
        // when they name the same object.
        if (o) field_.inner[ref.dump()] = Ref<Object>(o);
        return o;
    }

    // The codecs report an empty result right after resolving it; for a scene reference that
    // is expected.
    void fail(const std::string& field, const std::string& message) override {
        if (sceneRef_) {
            // Swallows a single report. A further failure without a new scene reference before it
            // goes through to the session.
            sceneRef_ = false;
            return;
        }
        s_.fail(field, message);
    }

private:
    LoadSession& s_;
    SceneField& field_;
    bool sceneRef_ = false;
};
}  // namespace

std::vector<Object*> LoadSession::instantiate(const PrefabTemplate& prefab, Object* parent) {
    const Object* tpl = prefab.root.get();
    if (!tpl) raise("", "prefab", "prefab '" + prefab.name + "' is no longer loaded");
    CopyMap map;
    // Finishes a copy that mirrors the whole template: pairs the originals with their copies, then
    // carries the open fields over by that map.
    auto single = [&](Object* copy) {
        pairCopies(*tpl, *copy, map);
        adoptSceneFields(prefab, map);
        return std::vector<Object*>{copy};
    };
    // A copy below a parent is not a root of this load, and its name is left as the world made it.
    if (parent) return single(world_.Instantiate(*tpl, parent));

    if (scope_ == Scope::Prefab) {
        // A copy made under a template parent is itself a template; lift it to the root.
        Object* holder = world_.CreateTemplate("holder");
        Object* copy = world_.Instantiate(*tpl, holder);
        // Must come before the holder is destroyed, since the copy is still its child until then.
        copy->setParent(nullptr, false);
        world_.Destroy(holder);
        copy->setName(withoutCloneSuffix(copy->name()));
        addRoot(copy);
        return single(copy);
    }

    if (!prefab.group) {
        Object* copy = world_.Instantiate(*tpl, nullptr);
        copy->setName(withoutCloneSuffix(copy->name()));
        addRoot(copy);
        return single(copy);
    }

    // Group members become separate roots. Each copy remaps references inside itself only, so
    // copy the fields once more with a map covering every member.
    std::vector<Object*> out;
    // The group's own root gets no copy here, so it has no entry in the map either.
    for (const Object* member : tpl->children()) {
        if (member->destroyRequested()) continue;
        Object* copy = world_.Instantiate(*member, nullptr);
        copy->setName(member->name());
        addRoot(copy);
        out.push_back(copy);
        pairCopies(*member, *copy, map);
    }
    // Objects without a copy map to themselves, so references that lead out of the group are kept.
    // If member A points to member B, A's first copy cannot know B's copy; this pass, run after
    // all members are paired, redirects it there.
    const RemapFn remap = [&](Object* o) -> Object* {
        auto it = map.objects.find(o);
        return it == map.objects.end() ? o : it->second;
    };
    for (auto& [src, dst] : map.components)
        for (const auto& f : src->type().fields)
            if (f.copy) f.copy(*dst, *src, remap);
    adoptSceneFields(prefab, map);
    return out;
}

void LoadSession::adoptSceneFields(const PrefabTemplate& prefab, const CopyMap& map) {
    if (prefab.sceneFields.empty()) return;
    for (SceneField& f : carryOver(prefab.sceneFields, map)) {
        Component* c = f.component.get();
        // Has the same form as the key in setField. That match is what lets a later setField on
        // this component find and drop the queued entry.
        const std::string key = c->type().name + "." + f.field->name;
        if (scope_ == Scope::Prefab) {
            open_.push_back(std::make_unique<SceneField>(std::move(f)));
            continue;
        }
        // Runs with the other references, once the whole load exists; setting the field again
        // before then (an override, a map property) drops it.
        auto fn = [this, f = std::move(f), key]() {
            // Asks the Ref again instead of using c, because the component may be gone by the time
            // the queue runs. Then there is nothing left to bind.
            Component* target = f.component.get();
            if (!target) return;
            const std::vector<std::string> missing =
                bindSceneField(f, [this](const std::string& p, std::string& e) { return findInScene(p, e); });
            if (!missing.empty())
                raise(target->gameObject().path(), key, missing.front() + " (a scene reference from " + f.file + ")");
        };
        // The object label stays empty because the work names the target's path itself when it
        // raises. The raw pointer c serves only for comparison in setField.
        deferred_.push_back({std::move(fn), "", key, key, c});
    }
}

// emplace does not overwrite, so the first object keeps the id and the second registration raises.
void LoadSession::registerId(long long id, Object* o, const std::string& label) {
    if (!ids_.emplace(id, o).second) raise(label, "id", "id " + std::to_string(id) + " is used twice");
}

const FieldInfo& LoadSession::fieldOf(const TypeInfo& type, const std::string& field, const std::string& label) const {
    const FieldInfo* f = type.field(field);
    if (!f) raise(label, type.name + "." + field, "unknown field");
    if (!f->set) raise(label, type.name + "." + field, "read-only value");
    return *f;
}

// Checks the value, drops what an earlier set left pending, then calls the field's setter with a
// resolver. The order matters: refused input raises before any earlier state of the field is
// dropped. References may still be unresolved on return, until resolveReferences runs.
void LoadSession::setField(Component& c, const FieldInfo& f, const json& value, const std::string& label,
                           const std::string& fieldLabel) {
    const std::string key = c.type().name + "." + f.name;
    const std::string& where = fieldLabel.empty() ? key : fieldLabel;
    std::string err;
    // These are prefix tests on the type name. "uint" does not begin with "int", so 3000000000 is
    // refused for an int field but accepted for a uint one.
    const NumberRange range = f.typeName.rfind("int", 0) == 0 || f.typeName.rfind("enum", 0) == 0 ? NumberRange::Int
                              : f.typeName.rfind("uint", 0) == 0                                  ? NumberRange::Unsigned
                                                                                                  : NumberRange::Float;
    if (!checkValue(value, range, err)) raise(label, where, err);
    json marked;
    int sceneRefs = 0;
    if (holdsReferences(f)) {
        // Works on a copy because markSceneRefs changes the JSON it gets, while value belongs to
        // the caller.
        marked = value;
        if (!markSceneRefs(marked, sceneRefs, err)) raise(label, where, err);
    }
    // A field set again replaces its earlier value, so its pending references are dropped
    // (they may point into storage the new value reallocates), and so is its open state.
    std::erase_if(deferred_, [&](const Deferred& d) { return d.component == &c && d.key == key; });
    std::erase_if(open_, [&](const auto& o) { return o->component.get() == &c && o->field == &f; });
    RefResolver* resolver = this;
    if (sceneRefs > 0 && scope_ == Scope::Prefab) {
        // Held by unique_ptr so that its address stays the same while open_ grows. The recorder
        // made next keeps a reference to it, and queued work may use that recorder much later.
        open_.push_back(std::make_unique<SceneField>(SceneField{Ref<Component>(&c), &f, marked, {}, file_}));
        recorders_.push_back(std::make_unique<TemplateRefs>(*this, *open_.back()));
        resolver = recorders_.back().get();
    }
    ctxObject_ = label;
    ctxField_ = where;
    ctxKey_ = key;
    ctxComponent_ = &c;
    bool ok = false;
    // LoadFailure does not derive from std::exception, so one raised inside the setter passes this
    // catch with its own labels intact.
    try {
        ok = f.set(c, sceneRefs > 0 ? marked : value, *resolver, err);
    } catch (const std::exception& e) {
        ok = false;
        err = e.what();
    }
    // Cleared so that work queued outside a setter call is not tied to this component and dropped
    // when the field is set again.
    ctxComponent_ = nullptr;
    // Comes before the plain !ok case because a failure reported through fail can name a more
    // exact field.
    if (failed_) throw LoadFailure{*failed_};
    if (!ok) raise(label, where, err);
}

void LoadSession::defer(std::function<void()> fn) {
    deferred_.push_back({std::move(fn), ctxObject_, ctxField_, ctxKey_, ctxComponent_});
}

// Keeps the first report and ignores later ones, which may only follow from it. An empty field
// means the one being set.
void LoadSession::fail(const std::string& field, const std::string& message) {
    if (!failed_) failed_ = LoadError{file_, ctxObject_, field.empty() ? ctxField_ : field, message};
}

void LoadSession::resolveReferences() {
    // Deferred work may defer more; index, and move each entry out before running it.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // An entry that defers more work appends to deferred_, which may move its storage; a
        // reference into it would dangle while d.fn runs. With five entries, work added by the
        // third becomes the sixth and runs in this same loop.
        Deferred d = std::move(deferred_[i]);
        ctxObject_ = d.object;
        ctxField_ = d.field;
        ctxKey_ = d.key;
        try {
            d.fn();
        } catch (const std::exception& e) {
            fail("", e.what());
        }
        if (failed_) throw LoadFailure{*failed_};
    }
    deferred_.clear();
}

// A bare name is searched depth first, root by root in the order the roots were recorded, so the
// earliest match wins among duplicates. Objects marked for destruction are skipped along with all
// below them.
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
    // "Player/Gun" looks for Gun below a root named Player. With "Player/" the rest is empty and
    // the root itself is the result.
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

Object* LoadSession::findInScene(const std::string& s, std::string& error) const {
    if (Object* o = findLoaded(s)) return o;
    if (Object* o = world_.FindIncludingInactive(s)) return o;
    error = "no object '" + s + "' in the scene";
    return nullptr;
}

Object* LoadSession::resolve(const json& ref, std::string& error) {
    // Must precede the object branch, where a scene reference held as a JSON object would be
    // rejected for having no id.
    if (const std::string* path = sceneRefPath(ref)) {
        if (scope_ == Scope::Scene) return findInScene(*path, error);
        error = "a scene reference cannot be resolved inside a prefab";
        return nullptr;
    }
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
        // 7 and {"id": 7} arrive here alike. The id is the one given to registerId, so the object
        // must have been registered before this runs.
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
        // A prefab gets no such fallback: its references must stay inside it, or copies would
        // depend on whatever the world held at load time.
        if (scope_ == Scope::Scene)
            if (Object* o = world_.FindIncludingInactive(s)) return o;
        error = scope_ == Scope::Prefab ? "no object '" + s + "' in this prefab" : "no object named '" + s + "'";
        return nullptr;
    }
    error = "expected an object reference, got " + std::string(ref.type_name());
    return nullptr;
}

// The lists are emptied together with the roots because they hold pointers to the objects and
// components being destroyed.
void LoadSession::discard() {
    for (Object* r : roots_) world_.Destroy(r);
    roots_.clear();
    ids_.clear();
    deferred_.clear();
    open_.clear();
}

// Fields whose component has since been destroyed are left out. The recorders go too, as they
// refer to the entries just moved from; queued work must therefore have run already.
std::vector<SceneField> LoadSession::takeSceneFields() {
    std::vector<SceneField> out;
    for (auto& f : open_)
        if (f->component) out.push_back(std::move(*f));
    open_.clear();
    recorders_.clear();
    return out;
}

}  // namespace eng
