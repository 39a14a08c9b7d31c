// Feeds arbitrary bytes to the prefab and scene loaders: they must never crash, a file that does
// not load must leave nothing behind, and a prefab that loads must copy.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/SceneLoader.h"



extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::log::Level, std::string_view) {});
    eng::Assets::setRoot(fuzz::fixtures());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        eng::World world;
        eng::Object* tpl = eng::Prefabs::loadText(world, "Fuzz", text, "prefabs/Fuzz.json");
        if (!tpl && fuzz::everything(world) != 0) std::abort();
        if (tpl && !eng::Prefabs::instantiate(world, "Fuzz")) std::abort();  // a loaded prefab copies
    }
    {
        eng::World world;
        const bool ok = eng::loadSceneText(world, text, "fuzz.json");
        if (!ok && fuzz::everything(world) != 0) std::abort();
    }
    return 0;
}
