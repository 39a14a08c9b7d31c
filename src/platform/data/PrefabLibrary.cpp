/*
 * Builds prefab templates on demand, caches them by name and makes runtime copies from them.
 * require() looks in the cache, then among preloaded documents, then on disk, and build() turns
 * the document into a template; nested prefabs come back through require() while the outer one is
 * still being built. loading_ holds the chain under construction and added_ the names cached since
 * the last outermost commit. The Prefabs calls run through guarded(), which logs a failure and
 * uses added_ to remove what that run had cached.
 */
#include "platform/data/PrefabLibrary.h"

#include <algorithm>
#include <functional>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/LoadError.h"
#include "platform/data/LoadSession.h"
#include "platform/data/ObjectReader.h"

namespace eng {
namespace {
// Longest chain of prefabs inside prefabs.
constexpr size_t kMaxPrefabChain = 16;
constexpr size_t kMaxPrefabNameLength = 200;
}  // namespace

// Names become file paths, so each part between slashes must be a real one: "ui/Button" passes,
// while "/a", "a//b", "a/" and "../a" fail.
bool PrefabLibrary::validName(const std::string& name) {
    if (name.empty() || name.size() > kMaxPrefabNameLength || name.front() == '/') return false;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and names with
    // UTF-8 letters would be refused as control characters.
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

std::string PrefabLibrary::fileFor(const std::string& name) { return Assets::path("prefabs/" + name + ".json"); }

bool PrefabLibrary::building(const std::string& name) const {
    return std::find(loading_.begin(), loading_.end(), name) != loading_.end();
}

// Returns null for an invalid name or a file that cannot be read; errors in parsing or building
// are thrown instead.
const PrefabTemplate* PrefabLibrary::require(const std::string& name) {
    // An entry whose root reference is empty counts as not cached and is built again.
    if (auto it = cache_.find(name); it != cache_.end() && it->second.root) return &it->second;
    if (!validName(name)) return nullptr;
    const std::string path = fileFor(name);
    const std::string label = Assets::display(path);
    // Shared ownership keeps a preloaded document alive while build() reads it.
    std::shared_ptr<const nlohmann::json> doc;
    if (preloaded_)
        if (auto it = preloaded_->find(name); it != preloaded_->end()) doc = it->second;
    if (!doc) {
        std::string text;
        if (!Assets::readText(path, text)) return nullptr;
        doc = std::make_shared<const nlohmann::json>(parseDocument(text, label));
    }
    return build(name, *doc, label);
}

const PrefabTemplate* PrefabLibrary::build(const std::string& name, const nlohmann::json& doc, const std::string& file) {
    // Tested before the push, so this raise leaves loading_ as it was. Sixteen names may be open
    // at once; a seventeenth raises.
    if (loading_.size() >= kMaxPrefabChain) raiseLoad(file, "", "", "prefabs nested more than 16 deep");
    loading_.push_back(name);
    LoadSession s(world_, LoadSession::Scope::Prefab, file);
    Object* root = nullptr;
    bool group = false;
    std::vector<SceneField> sceneFields;
    try {
        root = readPrefabDocument(s, doc, name, group);
        s.resolveReferences();
        sceneFields = s.takeSceneFields();
    } catch (...) {
        // The half-built objects are dropped and the name is taken off the chain before
        // rethrowing; left there, building() would report this prefab as containing itself on the
        // next try.
        s.discard();
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    // The cache is touched only after a full success, so a failed rebuild leaves the earlier
    // template in place.
    PrefabTemplate& t = cache_[name];
    if (Object* old = t.root.get()) world_.Destroy(old);
    t = PrefabTemplate{name, file, Ref<Object>(root), group, std::move(sceneFields)};
    added_.push_back(name);
    return &t;
}

void PrefabLibrary::forget(const std::string& name) {
    auto it = cache_.find(name);
    if (it == cache_.end()) return;
    if (Object* o = it->second.root.get()) world_.Destroy(o);
    cache_.erase(it);
}

void PrefabLibrary::rollback(size_t mark) {
    // Newest first, down to mark; names added before the mark stay cached.
    while (added_.size() > mark) {
        forget(added_.back());
        added_.pop_back();
    }
}

void PrefabLibrary::commit(size_t mark) {
    // A mark above 0 means that names from before this run are still listed, and an outer run may
    // yet need them for its rollback. With an outer mark of 0 and two names added, an inner run
    // starts at mark 2 and leaves the list alone.
    if (mark == 0) added_.clear();
}

namespace {
// Runs fn against the library; a failure is logged once and takes back what it cached.
template <typename F>
const PrefabTemplate* guarded(World& world, const std::string& name, F&& fn) {
    PrefabLibrary& lib = world.system<PrefabLibrary>();
    const size_t mark = lib.mark();
    try {
        const PrefabTemplate* t = fn(lib);
        // Null means an invalid name or an unreadable file. Prefabs that fn cached before giving
        // up are removed as well.
        if (!t) {
            lib.rollback(mark);
            log::error(Assets::display(PrefabLibrary::fileFor(name)), ": no prefab '", name, "'");
            return nullptr;
        }
        lib.commit(mark);
        return t;
    } catch (const LoadFailure& f) {
        lib.rollback(mark);
        log::error(f.error.message());
    } catch (const std::exception& e) {
        lib.rollback(mark);
        log::error(Assets::display(PrefabLibrary::fileFor(name)), ": ", e.what());
    }
    return nullptr;
}
}  // namespace

Object* Prefabs::get(World& world, const std::string& name) {
    const PrefabTemplate* t = guarded(world, name, [&](PrefabLibrary& lib) { return lib.require(name); });
    // This is the cached template itself, not a copy, so changes to it show in later instances.
    return t ? t->root.get() : nullptr;
}

namespace {
// A runtime copy: scene references are looked up in the world before the copy wakes.
Object* instantiateBound(World& world, const std::string& name, const std::function<Object*(const Object&)>& copyOf) {
    const PrefabTemplate* t = guarded(world, name, [&](PrefabLibrary& lib) { return lib.require(name); });
    if (!t) return nullptr;
    // Returning between here and endBatch() would leave the batch open.
    world.beginBatch();
    Object* copy = copyOf(*t->root);
    if (!t->sceneFields.empty()) {
        CopyMap map;
        // The recorded fields belong to the template's components; the pairing of originals with
        // copies lets carryOver() aim them at the new ones.
        pairCopies(*t->root, *copy, map);
        const SceneLookup lookup = [&world](const std::string& path, std::string& error) -> Object* {
            if (Object* o = world.FindIncludingInactive(path)) return o;
            error = "no object '" + path + "' in the scene";
            return nullptr;
        };
        for (const SceneField& f : carryOver(t->sceneFields, map))
            for (const std::string& why : bindSceneField(f, lookup))
                log::error(t->file, ": object '", f.component->gameObject().path(), "': field '", f.component->type().name,
                           ".", f.field->name, "': ", why, "; the reference stays empty");
    }
    world.endBatch();
    return copy;
}
}  // namespace

Object* Prefabs::instantiate(World& world, const std::string& name, Object* parent) {
    return instantiateBound(world, name, [&](const Object& t) { return world.Instantiate(t, parent); });
}

Object* Prefabs::instantiate(World& world, const std::string& name, const Vector3& position, const Quaternion& rotation) {
    return instantiateBound(world, name, [&](const Object& t) { return world.Instantiate(t, position, rotation); });
}

Object* Prefabs::loadText(World& world, const std::string& name, std::string_view text, const std::string& label) {
    const PrefabTemplate* t = guarded(world, name, [&](PrefabLibrary& lib) -> const PrefabTemplate* {
        // Parsing inside the guarded call means that a syntax error is logged and rolled back like
        // a build error. build() is called directly, so the text replaces a template already
        // cached under this name.
        const nlohmann::json doc = parseDocument(text, label);
        return lib.build(name, doc, label);
    });
    return t ? t->root.get() : nullptr;
}

}  // namespace eng
