/*
 * Moves the level camera after the hero and changes its zoom. Start finds the hero, settles the
 * bounds and places the view. Update then changes only the orthographic size, while FixedUpdate
 * changes only the position: it smooths each axis, clamps the result and adds any shake. The
 * smoothing rates stay in velocity from one step to the next, and Shake only sets a timer that
 * FixedUpdate runs down.
 */
#include "play/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "player/PlayerController.h"

ENG_REGISTER(CameraFollow) {
    t.field("velocity", &CameraFollow::velocity);
    t.field("smoothtimeX", &CameraFollow::smoothtimeX);
    t.field("smoothTimeY", &CameraFollow::smoothTimeY);
    t.field("player", &CameraFollow::player);
    t.field("playerControl", &CameraFollow::playerControl);
    t.field("camSizeMin", &CameraFollow::camSizeMin);
    t.field("increment", &CameraFollow::increment);
    t.field("timeLerp", &CameraFollow::timeLerp);
    t.field("shakeIntensity", &CameraFollow::shakeIntensity);
    t.field("originalPos", &CameraFollow::originalPos);
    t.field("isZoomIn", &CameraFollow::isZoomIn);
    t.field("isZoomOut", &CameraFollow::isZoomOut);
    t.field("timeToZoom", &CameraFollow::timeToZoom);
    t.field("maxX", &CameraFollow::maxX);
    t.field("minX", &CameraFollow::minX);
    t.field("minY", &CameraFollow::minY);
    t.method("Shake", &CameraFollow::Shake);
}

namespace {

// Clamping t keeps one step within b, so even a very long frame changes the zoom by no more than
// one increment.
float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Draws points in a cube until one lies inside the unit sphere. About 52 of 100 draws do, so two
// tries are usual, and the points are spread evenly without favouring the cube's corners.
eng::Vector3 randomInsideUnitSphere() {
    while (true) {
        const eng::Vector3 p{eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f),
                             eng::Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target: a spring that passes it would swing the view back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        // output already equals target here, so the rate becomes zero. The test only keeps a zero
        // step from dividing by zero.
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

eng::Camera* CameraFollow::camera() const { return gameObject().GetComponent<eng::Camera>(); }

void CameraFollow::Start() {
    eng::HostBridge::instance().openUI("InTheGame", true);
    if (eng::Screen::aspect() <= kSquareAspect) {
        // The bounds are changed in place, so they widen by 2 on each side every time this runs.
        maxX += kSquareExtraBound;
        minX -= kSquareExtraBound;
    }
    player.reset(world().FindWithTag("Player"));
    playerControl.reset(world().FindObjectOfType<PlayerController>());
    // Zero stands for "not set", so a level cannot ask for a lower bound of exactly 0.
    if (minY == 0) minY = kDefaultMinY;
    smoothtimeX = 0.05f;
    smoothTimeY = 0.3f;
    // The first drawn frame already shows the hero where the level starts, inside the bounds,
    // instead of the level's corner that the follow would then sweep away from.
    if (player) {
        const eng::Vector3 hero = player->transform().position();
        // The same order of limits as in FixedUpdate, so the first step does not jump. Should minX
        // exceed maxX, maxX wins in both. Height has a lower bound only.
        const float x = std::min(std::max(hero.x, minX), maxX);
        const float y = std::max(hero.y + kHeroHeadroom, minY);
        transform().setPosition({x, y, kCameraZ});
        originalPos = {x, y, kCameraZ};
    }
}

void CameraFollow::Update() {
    eng::Camera* cam = camera();
    if (!cam) return;
    const float dt = eng::Time::deltaTime();
    float size = cam->orthographicSize;
    if (playerControl && playerControl->isActive) {
        timeToZoom = kIdleSecondsBeforeZoom;
        isZoomIn = false;
        isZoomOut = true;
    } else {
        timeToZoom -= dt;
        // Worked out afresh on each idle frame, so clearing the flag at the smallest size holds
        // only until the next one.
        isZoomIn = timeToZoom < 0;
        if (isZoomIn) {
            if (size > camSizeMin) {
                // The goal moves along with size, so this is a steady rate and not an easing: 0.4
                // units a second with the default increment and timeLerp.
                size = lerpClamped(size, size - increment, timeLerp * dt);
            } else {
                isZoomIn = false;
            }
        }
    }
    // Zooming out goes on after the steering ends, until the size reaches 5. From 4.2 that takes
    // about two seconds at the default rate, less than the three idle seconds before zooming in
    // begins.
    if (isZoomOut) {
        if (size < kSizeMax) {
            size = lerpClamped(size, size + increment, timeLerp * dt);
        } else {
            isZoomOut = false;
        }
    }
    cam->orthographicSize = size;
}

void CameraFollow::FixedUpdate() {
    if (!player) return;
    // The view stays where the hero died instead of following the fall.
    if (playerControl && playerControl->isDead) return;
    const float dt = eng::Time::deltaTime();
    const eng::Vector3 hero = player->transform().position();
    eng::Vector3 pos = transform().position();
    float x = SmoothDamp(pos.x, hero.x, velocity.x, smoothtimeX, dt);
    float y = SmoothDamp(pos.y, hero.y + kHeroHeadroom, velocity.y, smoothTimeY, dt);
    if (x < minX) x = minX;
    if (x > maxX) x = maxX;
    if (y <= minY) y = minY;
    transform().setPosition({x, y, pos.z});
    originalPos = {x, y, kCameraZ};
    if (shakeIntensity > 0) {
        const eng::Vector3 jitter = randomInsideUnitSphere();
        // The jitter is added after the clamping, so a shaking view may pass the bounds by up to
        // 0.08 units.
        transform().setPosition({originalPos.x + jitter.x * kShakeRadius, originalPos.y + jitter.y * kShakeRadius,
                                 originalPos.z + jitter.z * kShakeRadius});
        shakeIntensity -= dt;
    } else {
        shakeIntensity = 0;
        transform().setPosition(originalPos);
    }
}

// Sets the timer and does not add to it, so a call during a shake starts the two seconds again.
// Once the hero is dead, FixedUpdate returns before the countdown and the shake stands still.
void CameraFollow::Shake() { shakeIntensity = kShakeSeconds; }
