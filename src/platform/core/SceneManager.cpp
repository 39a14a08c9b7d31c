/*
 * Takes scene loads through two stages: read gets a prepared scene from the resolver, and activate
 * swaps it into the world. At most one request waits in pending_, and a newer one marks an
 * unfinished older one as failed. Each update advances that request by at most one stage, so a
 * scene asked for through LoadSceneAsync is read in one call and activated in a later one. loadNow
 * runs both stages at once.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// What a held-back load reports once its scene has been read.
constexpr float kReadyProgress = 0.9f;
}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath) {
    auto op = std::make_shared<AsyncOperation>();
    op->request_ = nameOrPath;
    op->name_ = nameOrPath;
    if (!resolver_) {
        op->failed_ = true;
        log::error("scene '" + nameOrPath + "': no scene loader installed");
        return op;
    }
    if (pending_ && !pending_->done_) pending_->failed_ = true;
    pending_ = op;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::PrepareSceneAsync(const std::string& nameOrPath) {
    auto op = std::make_shared<AsyncOperation>();
    op->request_ = nameOrPath;
    op->name_ = nameOrPath;
    op->allowSceneActivation = false;
    if (!resolver_) {
        op->failed_ = true;
        log::error("scene '" + nameOrPath + "': no scene loader installed");
        return op;
    }
    // Reading before pending_ is touched means a request that fails leaves the waiting one in
    // place.
    if (!read(*op)) return op;
    if (pending_ && !pending_->done_) pending_->failed_ = true;
    pending_ = op;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& nameOrPath) {
    auto op = LoadSceneAsync(nameOrPath);
    op->allowSceneActivation = true;
    return op;
}

bool SceneManager::read(AsyncOperation& op) {
    std::string error;
    std::string canonical = op.request_;
    op.prepared_ = resolver_(op.request_, canonical, error);
    op.read_ = true;
    if (!op.prepared_) {
        op.failed_ = true;
        log::error("scene '" + op.request_ + "' not loaded: " + error + "; the current scene stays");
        return false;
    }
    op.name_ = canonical;
    op.progress_ = kReadyProgress;
    return true;
}

bool SceneManager::activate(AsyncOperation& op, World& world) {
    // The old scene goes before the new one is built, so it cannot be kept if instantiate fails.
    world.unloadScene();
    active_ = op.name_;
    ++activations_;
    world.beginBatch();
    const bool ok = op.prepared_->instantiate(world);
    world.endBatch();
    op.prepared_.reset();
    op.progress_ = 1.0f;
    op.done_ = true;
    return ok;
}

void SceneManager::update(World& world) {
    if (!pending_) return;
    auto op = pending_;
    if (op->failed_) {
        pending_.reset();
        return;
    }
    if (!op->read_) {
        // Read in the frame that asked, activate no earlier than the next one, as a
        // background load would.
        if (!read(*op)) pending_.reset();
        return;
    }
    if (!op->allowSceneActivation) return;
    // Cleared before activating, so a load requested while the scene is being built stays pending
    // instead of being wiped. The local op keeps this request alive meanwhile.
    pending_.reset();
    activate(*op, world);
}

bool SceneManager::loadNow(const std::string& nameOrPath, World& world) {
    if (!resolver_) {
        log::error("scene '" + nameOrPath + "': no scene loader installed");
        return false;
    }
    AsyncOperation op;
    op.request_ = nameOrPath;
    if (!read(op)) return false;
    // A direct load overrides a waiting one, which could otherwise replace this scene in a later
    // update.
    if (pending_) {
        pending_->failed_ = true;
        pending_.reset();
    }
    return activate(op, world);
}

void SceneManager::reset() {
    // The resolver is left installed, so new loads can be requested right after a reset.
    pending_.reset();
    active_.clear();
}

}  // namespace eng
