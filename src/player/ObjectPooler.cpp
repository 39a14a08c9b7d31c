/*
 * Hands out inactive copies of poolObject, filling the list once and growing it on demand.
 */
#include "player/ObjectPooler.h"

#include "platform/core/World.h"

void ObjectPooler::Start() {
    // getPoolObject may have filled the pool already; a second run would clear the list and make
    // new copies.
    if (filled_) return;
    filled_ = true;
    poolAmount = kStartCopies;
    listPools.clear();
    for (int i = 0; i < poolAmount; ++i) makeCopy();
}

eng::Object* ObjectPooler::getPoolObject() {
    // A shot fired before this pool started still finds the first copies made.
    if (!filled_) Start();
    // A copy counts as free until activated, so two calls without activation between them can
    // return the same one.
    for (const auto& copy : listPools)
        if (eng::Object* o = copy.get(); o && !o->activeInHierarchy()) return o;
    return makeCopy();
}

eng::Object* ObjectPooler::makeCopy() {
    eng::Object* original = poolObject.get();
    // Without a template the result is null, which getPoolObject passes on.
    if (!original) return nullptr;
    eng::Object* copy = world().Instantiate(*original);
    copy->SetActive(false);
    listPools.emplace_back(copy);
    return copy;
}

ENG_REGISTER(ObjectPooler) {
    t.field("poolObject", &ObjectPooler::poolObject);
    t.field("poolAmount", &ObjectPooler::poolAmount);
    t.field("listPools", &ObjectPooler::listPools);
    t.method("getPoolObject", &ObjectPooler::getPoolObject);
}
