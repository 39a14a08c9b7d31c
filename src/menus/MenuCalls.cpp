/*
 * Null-tolerant helpers that the menu classes share, plus a lookup by name that reaches components
 * those classes do not include.
 */
#include "menus/MenuCalls.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "play/AudioController.h"

namespace menus {

void clickSound() {
    if (AudioController* a = AudioController::Instance()) a->ButtonClick();
}

void setActive(const eng::Ref<eng::Object>& o, bool active) {
    if (o) o->SetActive(active);
}

bool isShown(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }

bool callOn(const std::string& object, const std::string& method, const std::string& arg) {
    eng::Object* o = eng::World::current().FindIncludingInactive(object);
    if (!o) {
        eng::log::warn("menus: no object '", object, "' for ", method);
        return false;
    }
    for (const auto& c : o->components()) {
        // Components that are no longer alive are passed over. The first match decides the result,
        // so false may also come from CallMethod itself, with no warning logged here.
        if (c->alive() && c->type().method(method)) return c->CallMethod(method, arg);
    }
    eng::log::warn("menus: '", object, "' has no operation ", method);
    return false;
}

}  // namespace menus
