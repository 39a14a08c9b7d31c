/*
 * Runs a scene change behind an overlay. LoadLevel prepares the scene and, unless that failed,
 * switches the overlay on and hands the operation to the LoadAsync coroutine, which waits, stores
 * it in ao and then checks it once a frame until it may activate. Update cycles the texts on its
 * own timer, independent of how far the load has got.
 */
#include "play/LoadingScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

ENG_REGISTER(LoadingScreen) {
    t.property("ao", &LoadingScreen::loadingSceneName);
    t.field("loadingScreen", &LoadingScreen::loadingScreen);
    t.field("loadingText", &LoadingScreen::loadingText);
    t.field("index", &LoadingScreen::index);
    t.field("time", &LoadingScreen::time);
    t.field("textList", &LoadingScreen::textList);
    t.method("LoadLevel", &LoadingScreen::LoadLevel);
}

namespace {

// What a held-back load reports once it has read its scene.
constexpr float kReadProgress = 0.9f;

}  // namespace

void LoadingScreen::Start() {
    if (loadingText && index >= 0 && static_cast<size_t>(index) < textList.size()) loadingText->text = textList[index];
}

void LoadingScreen::Update() {
    if (textList.empty()) return;
    time += eng::Time::deltaTime();
    if (time > kTextStepSeconds) {
        time = 0;
        // The modulo wraps back to the first text: with three entries the index runs 0, 1, 2, 0.
        index = (index + 1) % static_cast<int>(textList.size());
        if (loadingText) loadingText->text = textList[index];
    }
}

// Stays empty during the opening hold as well, because LoadAsync fills ao only after that wait.
std::string LoadingScreen::loadingSceneName() const { return ao ? ao->sceneName() : std::string(); }

bool LoadingScreen::LoadLevel(const std::string& level) {
    auto prepared = eng::Engine::instance().scenes().PrepareSceneAsync(level);
    if (prepared->failed()) {
        eng::log::warn("loading screen: scene '", level, "' cannot be loaded; staying here");
        return false;
    }
    if (loadingScreen) loadingScreen->SetActive(true);
    StartCoroutine(LoadAsync(std::move(prepared)));
    return true;
}

eng::Routine LoadingScreen::LoadAsync(std::shared_ptr<eng::AsyncOperation> prepared) {
    co_await eng::WaitForSeconds(kHoldSeconds);
    ao = std::move(prepared);
    while (true) {
        if (ao->failed()) {
            // Replaced by a newer load, or the scene went bad: the current scene stays, so take the
            // overlay away and let the player go on.
            eng::log::warn("loading screen: scene '", ao->sceneName(), "' did not load");
            ao.reset();
            if (loadingScreen) loadingScreen->SetActive(false);
            co_return;
        }
        if (ao->isDone()) {
            ao->allowSceneActivation = true;
            co_return;
        }
        // The load was held back so that the scene could not switch during the hold; once reading
        // is finished this lets it replace the current one.
        if (ao->progress() == kReadProgress) ao->allowSceneActivation = true;
        co_await eng::NextFrame();
    }
}
