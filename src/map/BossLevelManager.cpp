/*
 * Drops a copy of a template at a random point each time a countdown runs out, and has the copy
 * destroyed after its lifetime.
 */
#include "map/BossLevelManager.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

ENG_REGISTER(BossLevelManager) {
    t.field("bullet", &BossLevelManager::bullet);
    t.field("listPoint", &BossLevelManager::listPoint);
    t.field("timeRespawn", &BossLevelManager::timeRespawn);
}

void BossLevelManager::Update() {
    if (timeRespawn > 0) {
        timeRespawn -= eng::Time::deltaTime();
        return;
    }
    // Restarted before the checks, so a missing template warns once per interval and not every
    // frame.
    timeRespawn = kRespawnSeconds;
    if (!bullet || listPoint.empty()) {
        eng::log::warn("BossLevelManager: no bullet template or no drop point");
        return;
    }
    // The upper bound is exclusive: three points give 0, 1 or 2.
    const int i = eng::Random::Range(0, static_cast<int>(listPoint.size()));
    const eng::Ref<eng::Object>& point = listPoint[static_cast<size_t>(i)];
    // An empty slot skips this drop; the next one waits a full interval.
    if (!point) return;
    eng::Object* copy = world().Instantiate(*bullet, point->transform().position(), eng::Quaternion::identity());
    // The template waits inactive in the scene; its copies are the live pickups.
    copy->SetActive(true);
    world().Destroy(copy, kLifetimeSeconds);
}
