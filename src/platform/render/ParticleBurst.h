#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace eng {

class World;

// How one burst looks and moves. Particles leave the origin in random directions within spread
// degrees around direction (0 = right, 90 = up), at a random speed in [speedMin, speedMax], fall with
// gravity (world units / s^2, downwards), grow or shrink from startSize to endSize and, with fade,
// fade out; all of them die after lifetime seconds of scaled time.
struct ParticleSettings {
    std::string sprite;          // sprite name; empty draws square dots of `color`
    int count = 12;
    float speedMin = 1.0f;       // world units per second
    float speedMax = 3.0f;
    float lifetime = 0.5f;       // seconds
    float gravity = 0.0f;
    float startSize = 0.2f;      // world units (the sprite's larger side)
    float endSize = -1.0f;       // negative: same as startSize
    float direction = 90.0f;     // degrees
    float spread = 360.0f;       // degrees
    bool fade = true;
    Color color = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

// A simple particle effect: Play() bursts at the object's world position. Particles live in the
// world's ParticlePool, move in world space (the emitter moving later does not drag them) and are
// dropped when the emitter is destroyed.
class ParticleBurst : public Component {
    ENG_COMPONENT(ParticleBurst)
public:
    std::string sprite;
    int count = 12;
    float speedMin = 1.0f;
    float speedMax = 3.0f;
    float lifetime = 0.5f;
    float gravity = 0.0f;
    float startSize = 0.2f;
    float endSize = -1.0f;
    float direction = 90.0f;
    float spread = 360.0f;
    bool fade = true;
    Color color = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool playOnEnable = false;  // burst whenever the object becomes active

    void OnEnable() override;

    // One burst at the object's world position (nothing while the object is inactive).
    void Play();
    // One burst at a world position, tied to this emitter.
    void PlayAt(const Vector3& position);
    // Ends this emitter's live particles at once.
    void Stop();
    // The fields as settings.
    ParticleSettings settings() const;

    // Names an effect for the static PlayAt, so code can burst without any object.
    static void Define(const std::string& effectName, const ParticleSettings& settings);
    // Bursts the effect called effectName at a world position in the current world: a Define()d
    // effect, else the settings of the ParticleBurst on the object of that name (inactive ones
    // included). False, with one log line per unknown name, when there is neither.
    static bool PlayAt(const std::string& effectName, const Vector3& position);
    static bool PlayAt(World& world, const std::string& effectName, const Vector3& position);
};

}  // namespace eng
