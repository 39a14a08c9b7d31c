#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class AsyncOperation;
class Text;
}  // namespace eng

// The scene's loading overlay: shows an animated text, waits one second, then loads the named
// scene in the background and lets it replace the current one once it is read.
class LoadingScreen : public eng::Component {
    ENG_COMPONENT(LoadingScreen)
public:
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kTextStepSeconds = 0.5f;

    std::shared_ptr<eng::AsyncOperation> ao;
    eng::Ref<eng::Object> loadingScreen;
    eng::Ref<eng::Text> loadingText;
    int index = 0;
    float time = 0;
    std::vector<std::string> textList{"正在加载.", "正在加载..", "正在加载..."};

    void Start() override;
    void Update() override;

    // Shows the overlay and starts loading the scene `level` (names match ignoring letter case).
    // The scene is read first: one that cannot be read is logged, nothing is shown and false is
    // returned, so the caller can leave its scene exactly as it was.
    bool LoadLevel(const std::string& level);
    // The scene the current load asks for, "" when idle.
    std::string loadingSceneName() const;

private:
    eng::Routine LoadAsync(std::shared_ptr<eng::AsyncOperation> prepared);
};
