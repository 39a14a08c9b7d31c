#pragma once
#include <functional>
#include <memory>
#include <string>

namespace eng {

class World;

// A scene read from its file and ready to be built; building creates its objects.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
    // Creates the scene's objects in world (inside a batch); false with a logged message on failure.
    virtual bool instantiate(World& world) = 0;
};

// Finds and reads a scene: nameOrPath is a scene name (letter case ignored) or a file path.
// Sets canonicalName to the scene's own name; on failure returns null and sets error.
using SceneResolver = std::function<std::unique_ptr<PreparedScene>(const std::string& nameOrPath,
                                                                   std::string& canonicalName,
                                                                   std::string& error)>;

// A background scene load. progress reads 0 until the scene is read, then exactly 0.9 while
// activation is held back, and 1 once the scene is active (isDone).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // True when the scene could not be found or read; the current scene stays.
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string request_;
    std::string name_;
    std::unique_ptr<PreparedScene> prepared_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool read_ = false;
};

class SceneManager {
public:
    void setResolver(SceneResolver r) { resolver_ = std::move(r); }

    // Starts a background load; it is read at the end of this frame and activates at the end of
    // the first frame at which allowSceneActivation is true. An unknown name is logged and the
    // returned operation reports failed(). A newer load replaces a pending one.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath);
    // Reads the scene now, so that a scene that cannot be read is known before the caller changes
    // anything, and holds it back like LoadSceneAsync with allowSceneActivation false. A scene that
    // does not read is logged and the returned operation reports failed() at once; a pending load
    // is then left as it was.
    std::shared_ptr<AsyncOperation> PrepareSceneAsync(const std::string& nameOrPath);
    // Loads with activation allowed: the new scene replaces the current one at the end of this frame.
    std::shared_ptr<AsyncOperation> LoadScene(const std::string& nameOrPath);
    // Replaces the current scene immediately (start-up, runner, tests). False when it did not load.
    bool loadNow(const std::string& nameOrPath, World& world);

    // Name of the active scene ("" before the first load).
    const std::string& activeSceneName() const { return active_; }
    // How many scenes have been made active so far (a new value means a new scene this frame).
    int activationCount() const { return activations_; }
    // True while a load is pending.
    bool loading() const { return pending_ != nullptr; }

    // Engine use, end of frame: reads pending loads and activates allowed ones.
    void update(World& world);
    // Drops any pending load (engine reset).
    void reset();

private:
    bool activate(AsyncOperation& op, World& world);
    bool read(AsyncOperation& op);
    SceneResolver resolver_;
    std::shared_ptr<AsyncOperation> pending_;
    std::string active_;
    int activations_ = 0;
};

}  // namespace eng
