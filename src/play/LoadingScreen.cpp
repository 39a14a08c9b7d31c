/*
 * Covers a scene change with an overlay and cycles its text while the load runs. LoadLevel shows
 * the overlay and starts LoadAsync, which waits, opens the load with activation held back, then
 * polls it once per frame. The shared handle ao carries the load's state and also answers
 * loadingSceneName.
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

// Steps the text each time more than half a second has built up, wrapping at the end: with three
// texts, index 2 goes to (2 + 1) % 3 = 0.
void LoadingScreen::Update() {
    if (textList.empty()) return;
    time += eng::Time::deltaTime();
    if (time > kTextStepSeconds) {
        time = 0;
        index = (index + 1) % static_cast<int>(textList.size());
        if (loadingText) loadingText->text = textList[index];
    }
}

std::string LoadingScreen::loadingSceneName() const { return ao ? ao->sceneName() : std::string(); }

void LoadingScreen::LoadLevel(const std::string& level) {
    if (loadingScreen) loadingScreen->SetActive(true);
    StartCoroutine(LoadAsync(level));
}

// Takes the name by value because the coroutine outlives the LoadLevel call, whose reference may
// be gone after the wait.
eng::Routine LoadingScreen::LoadAsync(std::string level) {
    co_await eng::WaitForSeconds(kHoldSeconds);
    ao = eng::Engine::instance().scenes().LoadSceneAsync(level);
    ao->allowSceneActivation = false;
    while (true) {
        if (ao->failed()) {
            // The current scene stays: take the overlay away so the player can go on.
            eng::log::warn("loading screen: scene '", level, "' did not load");
            // Dropping the handle makes loadingSceneName return "" again.
            ao.reset();
            if (loadingScreen) loadingScreen->SetActive(false);
            co_return;
        }
        if (ao->isDone()) {
            ao->allowSceneActivation = true;
            co_return;
        }
        if (ao->progress() == kReadProgress) ao->allowSceneActivation = true;
        co_await eng::NextFrame();
    }
}
