/*
 * Forwards a component's requests to its object and world: routines go to the world's scheduler,
 * delayed calls to its invoke functions, and named calls to the type's registered methods. The
 * scheduler and world calls run through object_, which is null until Object::attach sets it, so
 * they must not be used from a component's constructor.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    object_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !dying_ && object_->activeInHierarchy() && !object_->destroyRequested() && !object_->isTemplate();
}

uint64_t Component::StartCoroutine(Routine r) {
    // Only the object's state is tested here, so a disabled component on an active object can
    // still start a routine.
    if (!object_->activeInHierarchy() || object_->isTemplate()) {
        log::warn("routine not started: ", object_->path(), " is inactive");
        return 0;
    }
    return world().routines().start(this, std::move(r));
}

void Component::StopCoroutine(uint64_t id) { world().routines().stop(id); }
void Component::StopAllCoroutines() { world().routines().stopAll(this); }

void Component::Invoke(const std::string& name, float delay) { world().invoke(this, name, delay, -1); }
void Component::InvokeRepeating(const std::string& name, float delay, float rate) {
    // Invoke passes -1 as the rate, so a negative rate is raised to 0 to keep a repeating request
    // distinct from a single one.
    world().invoke(this, name, delay, rate < 0 ? 0 : rate);
}
void Component::CancelInvoke() { world().cancelInvoke(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { world().cancelInvoke(this, &name); }
bool Component::IsInvoking(const std::string& name) const { return world().isInvoking(this, name); }

bool Component::CallMethod(const std::string& name, const std::string& arg) {
    const MethodInfo* m = type().method(name);
    if (!m) {
        log::error(object_->path(), ": ", type().name, " has no method ", name);
        return false;
    }
    std::string err;
    if (!m->call(*this, arg, err)) {
        log::error(object_->path(), ": ", err);
        return false;
    }
    return true;
}

}  // namespace eng
