/*
 * Turns scene documents and Tiled maps into live objects in a World, as loads that either complete
 * or are undone. Loading by name has two stages: prepareScene finds, parses and checks the file
 * and reads the prefab documents it names without needing a World, and PreparedData::instantiate
 * later builds from what was kept in memory. The text loaders skip the first stage and parse
 * inside the load. Both routes end in runLoad, which owns the batch, the error handling and the
 * undoing of a failed load.
 */
#include "platform/data/SceneLoader.h"

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/LoadSession.h"
#include "platform/data/MapBuilder.h"
#include "platform/data/ObjectReader.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/TiledMap.h"

namespace eng {
namespace {

// One top-level load: everything inside one batch, so nothing wakes before the whole file is
// built and its references resolve; on failure everything created is destroyed first.
bool runLoad(World& world, const std::string& file, const PreloadedPrefabs* preloaded,
             const std::function<void(LoadSession&)>& build) {
    PrefabLibrary& lib = world.system<PrefabLibrary>();
    const size_t mark = lib.mark();
    // The library keeps a bare pointer, so it is cleared below on success and failure alike,
    // before the caller's map can go away.
    lib.setPreloaded(preloaded);
    world.beginBatch();
    LoadSession session(world, LoadSession::Scope::Scene, file);
    // The handlers only record the error; cleanup and logging then happen once, in a fixed order,
    // after the try block.
    std::optional<LoadError> error;
    try {
        build(session);
        session.resolveReferences();
    } catch (const LoadFailure& f) {
        error = f.error;
    } catch (const std::exception& e) {
        error = LoadError{file, "", "", e.what()};
    }
    lib.setPreloaded(nullptr);
    if (error) {
        // Still inside the batch: the session's objects go first, then the templates added since
        // mark, and only then is the batch closed.
        session.discard();
        lib.rollback(mark);
        world.endBatch();
        log::error(error->message());
        return false;
    }
    lib.commit(mark);
    world.endBatch();
    return true;
}

// Ignores case, so Level.TMJ counts as a map. The unsigned char cast matters because tolower is
// undefined for negative char values.
bool isMapFile(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".tmj";
}

// Reads the prefab files a document needs (and the ones those need) ahead of the build.
void preload(PreloadedPrefabs& out, std::vector<std::string> names) {
    // names doubles as the work list, and each document read adds the names it uses. If A uses B
    // and B uses A, the second A is already in out and is skipped, which ends the loop.
    while (!names.empty()) {
        const std::string name = std::move(names.back());
        names.pop_back();
        if (out.count(name) || !PrefabLibrary::validName(name)) continue;
        const std::string path = PrefabLibrary::fileFor(name);
        std::string text;
        if (!Assets::readText(path, text)) continue;  // the build names the missing prefab where it is used
        // A prefab that does not parse throws from here and fails the whole prepare step, unlike a
        // missing one.
        auto doc = std::make_shared<const nlohmann::json>(parseDocument(text, Assets::display(path)));
        collectPrefabNames(*doc, names);
        out.emplace(name, std::move(doc));
    }
}

// prepareScene sets either map or scene, never both, and instantiate dereferences scene whenever
// map is empty.
class PreparedData final : public PreparedScene {
public:
    std::string file;
    std::optional<nlohmann::json> scene;
    std::optional<TiledMapModel> map;
    PreloadedPrefabs prefabs;

    bool instantiate(World& world) override {
        return runLoad(world, file, &prefabs, [this](LoadSession& s) {
            if (map) buildTiledMap(s, *map);
            else readSceneDocument(s, *scene);
        });
    }
};

}  // namespace

// Parsing sits inside the callback so that runLoad catches malformed text and logs it like any
// other load error.
bool loadSceneText(World& world, std::string_view text, const std::string& label) {
    return runLoad(world, label, nullptr, [&](LoadSession& s) { readSceneDocument(s, parseDocument(text, label)); });
}

bool loadMapText(World& world, std::string_view text, const std::string& label, const std::string& dir) {
    return runLoad(world, label, nullptr, [&](LoadSession& s) { buildTiledMap(s, parseTiledMap(text, label, dir)); });
}

std::unique_ptr<PreparedScene> prepareScene(const std::string& nameOrPath, std::string& canonicalName, std::string& error) {
    const std::string path = Assets::findScene(nameOrPath);
    if (path.empty()) {
        error = "no scene or level '" + nameOrPath + "' in " + Assets::root();
        return nullptr;
    }
    const std::string file = Assets::display(path);
    std::string text;
    if (!Assets::readText(path, text)) {
        error = file + ": cannot read the file";
        return nullptr;
    }
    auto prepared = std::make_unique<PreparedData>();
    prepared->file = file;
    try {
        std::vector<std::string> names;
        if (isMapFile(path)) {
            prepared->map = parseTiledMap(text, file, std::filesystem::path(path).parent_path().string());
            collectMapPrefabNames(*prepared->map, names);
            canonicalName = Assets::stem(path);
        } else {
            prepared->scene = parseDocument(text, file);
            const nlohmann::json& doc = *prepared->scene;
            if (!doc.is_object()) raiseLoad(file, "", "", "expected a scene object, got " + kindOf(doc));
            checkVersion(doc, file);
            auto n = doc.find("name");
            // A missing, empty or non-text name is no error here; the file's stem takes its place.
            canonicalName = n != doc.end() && n->is_string() && !n->get<std::string>().empty() ? n->get<std::string>()
                                                                                             : Assets::stem(path);
            collectPrefabNames(doc, names);
        }
        preload(prepared->prefabs, std::move(names));
    } catch (const LoadFailure& f) {
        error = f.error.message();
        return nullptr;
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return nullptr;
    }
    return prepared;
}

// prepareScene returns its error unlogged, so it is logged here; runLoad logs failures of the
// build itself.
bool loadScene(World& world, const std::string& nameOrPath) {
    std::string name, error;
    auto prepared = prepareScene(nameOrPath, name, error);
    if (!prepared) {
        log::error(error);
        return false;
    }
    return prepared->instantiate(world);
}

SceneResolver makeSceneResolver() {
    return [](const std::string& nameOrPath, std::string& canonicalName, std::string& error) {
        return prepareScene(nameOrPath, canonicalName, error);
    };
}

}  // namespace eng
