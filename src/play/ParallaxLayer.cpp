#include "play/ParallaxLayer.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

ENG_REGISTER(ParallaxLayer) {
    t.field("factor", &ParallaxLayer::factor);
    t.field("drift", &ParallaxLayer::drift);
    t.field("wrapUnits", &ParallaxLayer::wrapUnits);
}

namespace {
// Vertical parallax is gentler: a jump should not make the hills bob.
constexpr float kVerticalShare = 0.5f;
}  // namespace

void ParallaxLayer::Start() { base_ = transform().position(); }

void ParallaxLayer::LateUpdate() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vector3 c = cam->transform().position();
    if (!started_) {
        // Placed for the view the level starts with.
        cameraStartX_ = c.x;
        cameraStartY_ = c.y;
        started_ = true;
    }
    float x = base_.x + (c.x - cameraStartX_) * factor;
    const float y = base_.y + (c.y - cameraStartY_) * factor * kVerticalShare;
    if (drift != 0 && wrapUnits > 0) {
        // Where it would be, as an offset from the view's centre, folded into the wrap band.
        float rel = x + drift * static_cast<float>(eng::Time::time()) - c.x;
        rel = std::fmod(rel + wrapUnits * 0.5f, wrapUnits);
        if (rel < 0) rel += wrapUnits;
        x = c.x + rel - wrapUnits * 0.5f;
    }
    transform().setPosition({x, y, base_.z});
}
