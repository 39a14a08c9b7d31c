// Feeds arbitrary bytes to the preference encodings as a stored value: every array and vector
// reader must decode it or give the missing-key result, never crash, and what the writers store
// must read back the same. The store commits each round to a file, so keys and values of any bytes
// also pass through SQLite and come back unchanged after a reopen.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "persist/PlayerPrefsExtend.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {
std::string storePath;
std::unique_ptr<eng::PrefStore> store;

void reopen() {
    eng::PrefStore::setCurrent(nullptr);
    // Closed first: the store holds the saves' lock, and a second one open beside it is read-only.
    store.reset();
    store = eng::PrefStore::open(storePath);
    eng::PrefStore::setCurrent(store.get());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::log::Level, std::string_view) {});
    storePath = (std::filesystem::temp_directory_path() / ("pimbo-fuzz-prefs-" + std::to_string(::getpid())) / "prefs.db").string();
    std::filesystem::remove_all(std::filesystem::path(storePath).parent_path());
    reopen();
    return 0;
}

// The input is a stored text; its first byte also serves as the text separator and as a key.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > eng::PrefStore::kMaxTextBytes) return 0;
    const std::string value(reinterpret_cast<const char*>(data), size);
    const std::string key = "Fuzz";
    if (!store->setString(key, value)) std::abort();

    const std::vector<int> ints = PlayerPrefsExtend::GetIntArray(key, 0, 20);
    const std::vector<float> floats = PlayerPrefsExtend::GetFloatArray(key);
    const std::vector<bool> bools = PlayerPrefsExtend::GetBoolArray(key);
    const char sep = size ? static_cast<char>(data[0]) : '\n';
    const std::vector<std::string> texts = PlayerPrefsExtend::GetStringArray(key, sep);
    (void)PlayerPrefsExtend::GetVector3(key);
    if (texts.empty()) std::abort();  // a stored text splits into at least one piece

    // What decoded writes back as the same array.
    if (!ints.empty() && ints.size() != 20) {
        if (!PlayerPrefsExtend::SetIntArray("Ints", ints) || PlayerPrefsExtend::GetIntArray("Ints") != ints) std::abort();
    }
    if (!floats.empty()) {
        if (!PlayerPrefsExtend::SetFloatArray("Floats", floats)) std::abort();
        const std::vector<float> back = PlayerPrefsExtend::GetFloatArray("Floats");
        if (back.size() != floats.size()) std::abort();
        for (std::size_t i = 0; i < back.size(); ++i)
            if (!(back[i] == floats[i] || (std::isnan(back[i]) && std::isnan(floats[i])))) std::abort();
    }
    if (!bools.empty() && (!PlayerPrefsExtend::SetBoolArray("Bools", bools) || PlayerPrefsExtend::GetBoolArray("Bools") != bools))
        std::abort();
    if (!PlayerPrefsExtend::SetStringArray("Texts", sep, texts) || PlayerPrefsExtend::GetStringArray("Texts", sep) != texts)
        std::abort();

    // Any bytes as a key and as a value survive a commit and a reopen.
    const std::string odd = value.substr(0, 64);
    if (!odd.empty()) store->setString(odd, value);
    store->endFrame();
    static int rounds = 0;
    if (++rounds % 64 == 0) {
        reopen();
        if (store->getString(key, "<missing>") != value) std::abort();
        if (!odd.empty() && store->getString(odd, "<missing>") != value) std::abort();
        // The file would otherwise grow with every distinct key.
        for (const auto& e : store->entries()) store->deleteKey(e.key);
        store->endFrame();
    }
    return 0;
}
