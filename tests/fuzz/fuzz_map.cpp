// Feeds arbitrary bytes to the Tiled map loader: it must never crash, and a map that does not
// load must leave nothing behind.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"



extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::log::Level, std::string_view) {});
    eng::Assets::setRoot(fuzz::fixtures());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::World world;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool ok = eng::loadMapText(world, text, "fuzz.tmj", fuzz::fixtures() + "/levels");
    if (!ok && fuzz::everything(world) != 0) std::abort();  // a failed load left objects behind
    return 0;
}
