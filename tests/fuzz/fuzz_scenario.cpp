// Feeds arbitrary bytes to the scenario parser and runs what parses against a stand-in game: the
// parser must never crash, and a script that parses asks only for frames, times and values inside
// the ranges the runner promises.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/app/Scenario.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"

namespace {

class StandIn final : public eng::ScenarioDriver {
public:
    long long frames = 0;
    bool loadScene(const std::string&, std::string&) override { return true; }
    void runFrames(int n) override {
        if (n < 0 || n > eng::kScenarioMaxFrames) std::abort();
        frames += n;
    }
    bool queueKey(const std::string&, bool, std::string&) override { return true; }
    bool queueUi(const std::string&, UiAction, std::string&) override { return true; }
    void hostReward(const std::string&) override {}
    bool hostCall(const std::string&, const std::string&, const std::string&, std::string&) override { return true; }
    bool screenshot(const std::string&, std::string&) override { return true; }
    std::string activeScene() const override { return "Fuzz"; }
};

std::unique_ptr<eng::PrefStore> store;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::log::Level, std::string_view) {});
    store = eng::PrefStore::open(":memory:");
    eng::PrefStore::setCurrent(store.get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Scenario scenario;
    std::string error;
    if (!eng::parseScenario(text, "fuzz.scn", scenario, error)) {
        if (error.rfind("fuzz.scn:", 0) != 0) std::abort();  // a refusal names the file and line
        return 0;
    }
    // Only what cannot touch the file system or wait long: waits, prefs, time scale, logs.
    eng::Scenario runnable{scenario.file, {}};
    long long frames = 0;
    for (const eng::ScenarioCommand& c : scenario.commands) {
        if (c.verb == "frames" || c.verb == "seconds" || c.verb == "timescale" || c.verb == "log" ||
            (c.verb == "pref" && c.words[0] != "expect")) {
            if (!std::isfinite(c.number)) std::abort();
            frames += c.verb == "frames" ? std::llround(c.number) : c.verb == "seconds" ? std::llround(c.number * 60) : 0;
            runnable.commands.push_back(c);
        }
    }
    StandIn driver;
    std::string failure;
    eng::runScenario(runnable, driver, failure);
    if (driver.frames != frames) std::abort();
    if (eng::Time::timeScale() < 0 || eng::Time::timeScale() > eng::kScenarioMaxTimeScale) std::abort();
    eng::Time::setTimeScale(1);
    for (const auto& e : store->entries()) store->deleteKey(e.key);
    return 0;
}
