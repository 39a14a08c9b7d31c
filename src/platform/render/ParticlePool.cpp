/*
 * Each burst is a birth time, an origin and one velocity per particle, drawn once in emit and not
 * changed while it runs. Whether it has ended is worked out on demand by over() from the clock and
 * the emitter. An ended burst may keep its live flag until a count query clears it or emit reuses
 * the entry, so live alone does not prove that a burst is running.
 */
#include "platform/render/ParticlePool.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace eng {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

ParticlePool::ParticlePool(World&) {}

// hasEmitter tells a burst that never had an emitter from one whose emitter is gone. The end is
// inclusive: born at 10.0 with lifetime 0.5, it is over at exactly 10.5.
bool ParticlePool::Burst::over(double now) const {
    if (!live) return true;
    if (hasEmitter && !emitter) return true;
    return now - birth >= settings.lifetime;
}

float ParticlePool::random01() {
    // xorshift64*: cheap, and private to effects so they never shift the game's random numbers.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits of the product over 2^24 fit a float exactly, so the result lies in [0, 1)
    // and never reaches 1.
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

// Zero is replaced because xorshift would stay at zero for good.
void ParticlePool::seed(uint64_t s) { rng_ = s ? s : 0x9E3779B97F4A7C15ull; }

void ParticlePool::emit(const ParticleSettings& settings, const Vector3& position, const Component* emitter) {
    if (settings.count <= 0 || settings.lifetime <= 0) return;
    const double now = Time::frameTime();
    Burst* b = nullptr;
    for (Burst& x : bursts_) {
        if (x.over(now)) {
            b = &x;
            break;
        }
    }
    // Growing the vector can move the bursts, so references taken through bursts() do not survive
    // an emit.
    if (!b) b = &bursts_.emplace_back();
    b->settings = settings;
    b->origin = position;
    b->birth = now;
    b->live = true;
    b->hasEmitter = emitter != nullptr;
    b->emitter.reset(const_cast<Component*>(emitter));
    b->particles.resize(static_cast<size_t>(settings.count));
    for (Particle& p : b->particles) {
        // The spread is centred on direction: 90 with spread 60 gives angles from 60 up to just
        // under 120 degrees.
        const float angle = (settings.direction + (random01() - 0.5f) * settings.spread) * kDegToRad;
        const float speed = settings.speedMin + (settings.speedMax - settings.speedMin) * random01();
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    }
}

void ParticlePool::stop(const Component* emitter) {
    for (Burst& b : bursts_)
        if (b.hasEmitter && b.emitter.raw() == emitter) b.live = false;
}

size_t ParticlePool::liveParticles() {
    const double now = Time::frameTime();
    size_t n = 0;
    for (Burst& b : bursts_) {
        if (b.live && b.over(now)) b.live = false;
        if (b.live) n += b.particles.size();
    }
    return n;
}

size_t ParticlePool::liveBursts() {
    const double now = Time::frameTime();
    size_t n = 0;
    for (Burst& b : bursts_) {
        if (b.live && b.over(now)) b.live = false;
        if (b.live) ++n;
    }
    return n;
}

void ParticlePool::clear() { bursts_.clear(); }

}  // namespace eng
