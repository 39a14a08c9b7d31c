#include "play/AmbientMotes.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Screen.h"

ENG_REGISTER(AmbientMotes) {
    t.field("effect", &AmbientMotes::effect);
    t.field("interval", &AmbientMotes::interval);
}

// Its own random source: ambient life must never shift the game's random numbers (item drops,
// throws, boss timings), which seeded runs rely on.
float AmbientMotes::between(float lo, float hi) {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    return lo + (hi - lo) * static_cast<float>(rng_ >> 40) / static_cast<float>(1ull << 24);
}

void AmbientMotes::Update() {
    wait_ -= eng::Time::deltaTime();
    if (wait_ > 0) return;
    wait_ = interval > 0.05f ? interval : 0.05f;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vector3 c = cam->transform().position();
    const float halfH = cam->orthographicSize;
    const float halfW = halfH * eng::Screen::aspect();
    const eng::Vector3 at{c.x + between(-1.0f, 1.0f) * halfW, c.y + between(-0.6f, 0.9f) * halfH, 0};
    eng::ParticleBurst::PlayAt(effect, at);
}
