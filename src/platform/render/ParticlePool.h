#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSlots.h"

namespace eng {

class Component;
class World;
struct DrawContext;
class Renderer;

// Every live particle of a world (World::system<ParticlePool>()). A particle's state is a closed
// form of its age on the scaled frame clock (Time::frameTime), so nothing steps per frame: a
// paused game freezes them, and a burst is dropped once its lifetime has passed. Bursts and their
// particle arrays are reused, so steady play allocates nothing.
class ParticlePool {
public:
    explicit ParticlePool(World& world);

    // Starts one burst at a world position, born now. With an emitter, the burst ends when the
    // emitter is destroyed. Directions and speeds come from the pool's own seeded random source,
    // so effects never shift the game's random numbers.
    void emit(const ParticleSettings& settings, const Vector3& position, const Component* emitter = nullptr);
    // Ends every burst of emitter at once.
    void stop(const Component* emitter);
    // Drops the bursts that are over; returns the particles still alive.
    size_t liveParticles();
    size_t liveBursts();
    void clear();
    // Reseeds the direction/speed source (deterministic runs).
    void seed(uint64_t s);

    struct Particle {
        Vector2 velocity;
    };
    struct Burst {
        ParticleSettings settings;
        Vector3 origin;
        double birth = 0;
        bool live = false;
        bool hasEmitter = false;
        Ref<Component> emitter;
        std::vector<Particle> particles;
        TextureSlot slot;
        LayerSlot layer;
        bool over(double now) const;
    };
    // Renderer use: the bursts, live or not.
    std::vector<Burst>& bursts() { return bursts_; }

private:
    float random01();
    std::vector<Burst> bursts_;
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace eng
