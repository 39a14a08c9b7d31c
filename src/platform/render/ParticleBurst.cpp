/*
 * Turns an emitter's fields, or the stored settings of a named effect, into bursts in the world's
 * ParticlePool. Play and the member PlayAt pass the emitter along, so Stop and the emitter's
 * destruction end those bursts. The static PlayAt passes none, even when it borrows an object's
 * settings, so its bursts run on without that object.
 */
#include "platform/render/ParticleBurst.h"

#include <map>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/EnabledField.h"
#include "platform/render/ParticlePool.h"

namespace eng {
namespace {
// One table for the whole process, shared by all worlds. Being a local static it is built on first
// use, so Define works even during static initialisation.
std::map<std::string, ParticleSettings>& definedEffects() {
    static std::map<std::string, ParticleSettings> effects;
    return effects;
}
}  // namespace

ENG_REGISTER(ParticleBurst) {
    t.field("sprite", &ParticleBurst::sprite);
    t.field("count", &ParticleBurst::count);
    t.field("speedMin", &ParticleBurst::speedMin);
    t.field("speedMax", &ParticleBurst::speedMax);
    t.field("lifetime", &ParticleBurst::lifetime);
    t.field("gravity", &ParticleBurst::gravity);
    t.field("startSize", &ParticleBurst::startSize);
    t.field("endSize", &ParticleBurst::endSize);
    t.field("direction", &ParticleBurst::direction);
    t.field("spread", &ParticleBurst::spread);
    t.field("fade", &ParticleBurst::fade);
    t.field("color", &ParticleBurst::color);
    t.field("sortingLayerName", &ParticleBurst::sortingLayerName);
    t.field("sortingOrder", &ParticleBurst::sortingOrder);
    t.field("playOnEnable", &ParticleBurst::playOnEnable);
    t.method("Play", &ParticleBurst::Play);
    t.method("Stop", &ParticleBurst::Stop);
    addEnabledField("ParticleBurst");
}

// Keep this in step with ParticleSettings: a field left out here would silently keep its default
// in bursts made from a component.
ParticleSettings ParticleBurst::settings() const {
    ParticleSettings s;
    s.sprite = sprite;
    s.count = count;
    s.speedMin = speedMin;
    s.speedMax = speedMax;
    s.lifetime = lifetime;
    s.gravity = gravity;
    s.startSize = startSize;
    s.endSize = endSize;
    s.direction = direction;
    s.spread = spread;
    s.fade = fade;
    s.color = color;
    s.sortingLayerName = sortingLayerName;
    s.sortingOrder = sortingOrder;
    return s;
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::Play() {
    if (!gameObject().activeInHierarchy() || gameObject().isTemplate()) return;
    PlayAt(transform().position());
}

// Only templates are refused here; the activity check is in Play, so an inactive emitter can still
// burst through this call.
void ParticleBurst::PlayAt(const Vector3& position) {
    if (gameObject().isTemplate()) return;
    world().system<ParticlePool>().emit(settings(), position, this);
}

void ParticleBurst::Stop() {
    if (auto* pool = world().findSystem<ParticlePool>()) pool->stop(this);
}

// Defining a name again replaces its settings for later bursts; running ones keep the copy the
// pool took.
void ParticleBurst::Define(const std::string& effectName, const ParticleSettings& s) { definedEffects()[effectName] = s; }

bool ParticleBurst::PlayAt(const std::string& effectName, const Vector3& position) {
    return PlayAt(World::current(), effectName, position);
}

// Defined effects win over objects of the same name. An object without a ParticleBurst counts as
// not found and ends in the warning below.
bool ParticleBurst::PlayAt(World& world, const std::string& effectName, const Vector3& position) {
    if (auto it = definedEffects().find(effectName); it != definedEffects().end()) {
        world.system<ParticlePool>().emit(it->second, position);
        return true;
    }
    if (Object* o = world.FindIncludingInactive(effectName)) {
        if (auto* b = o->GetComponent<ParticleBurst>()) {
            world.system<ParticlePool>().emit(b->settings(), position);
            return true;
        }
    }
    // Shared by all worlds and never cleared, so a name is reported once per process.
    static std::unordered_set<std::string> reported;
    if (reported.insert(effectName).second) log::warn("particles: no effect called '", effectName, "'");
    return false;
}

}  // namespace eng
