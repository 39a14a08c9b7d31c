/*
 * Animates the object's scale or rotation according to its tag. Pulse changes the scale within the
 * frame, while the wiggle goes through coroutines that share timer1. Each coroutine waits and then
 * advances the wiggle by one frame's time, so after the first delay the steps follow one another
 * frame by frame.
 */
#include "objects/ScaleControl.h"

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {
constexpr float kPulsePhaseSeconds = 0.5f;
// The rest after a wiggle ends at a whole number of seconds drawn anew every frame.
constexpr int kRestMinSeconds = 5;
constexpr int kRestMaxSecondsExclusive = 20;

// The wiggle: (end of the phase in seconds of timer1, turn direction).
struct WigglePhase {
    float until;
    float sign;
};
// The phases last 0.1 s, five times 0.2 s and 0.1 s. At 300 degrees a second the angle goes to
// -30, 30, -30, 30, -30, 30 and back to 0, so the turns cancel out.
constexpr WigglePhase kWiggle[] = {{0.1f, -1}, {0.3f, 1}, {0.5f, -1}, {0.7f, 1}, {0.9f, -1}, {1.1f, 1}, {1.2f, -1}};
}  // namespace

void ScaleControl::Update() {
    if (gameObject().CompareTag("Play")) Pulse();
    else if (gameObject().CompareTag("Button")) StartCoroutine(Left_Right_Rotate());
}

void ScaleControl::Pulse() {
    timer += eng::Time::deltaTime();
    eng::Vector3 s = transform().localScale();
    if (timer > 0 && timer <= kPulsePhaseSeconds) {
        // Growth is per frame, not per second: from 1 with the default 0.005, the 29th step passes
        // 1.15 and is cut to it.
        s.x += s.x * scaleSpeed;
        if (s.x > kPulseMax) s = {kPulseMax, 1, 1};
    } else if (timer > kPulsePhaseSeconds && timer <= 2 * kPulsePhaseSeconds) {
        s.x -= s.x * scaleSpeed;
        if (s.x < 1) s = {1, 1, 1};
    } else if (timer > 2 * kPulsePhaseSeconds && timer <= 3 * kPulsePhaseSeconds) {
        s.y += s.y * scaleSpeed;
        if (s.y > kPulseMax) s = {1, kPulseMax, 1};
    } else if (timer > 3 * kPulsePhaseSeconds && timer <= 4 * kPulsePhaseSeconds) {
        s.y -= s.y * scaleSpeed;
        if (s.y < 1) s = {1, 1, 1};
    } else {
        timer = 0;
        return;
    }
    transform().setLocalScale(s);
}

eng::Routine ScaleControl::Left_Right_Rotate() {
    co_await eng::WaitForSeconds(kWiggleDelaySeconds);
    co_await wiggleStep();
}

eng::Routine ScaleControl::wiggleStep() {
    const float dt = eng::Time::deltaTime();
    timer1 += dt;
    if (timer1 == 0) transform().setLocalRotation(eng::Quaternion::identity());
    float from = 0;
    for (const WigglePhase& phase : kWiggle) {
        if (timer1 > from && timer1 <= phase.until) {
            transform().Rotate(eng::Vector3{0, 0, phase.sign * kWiggleDegreesPerSecond * dt});
            co_return;
        }
        from = phase.until;
    }
    // Range draws 5 to 19, so the rest can end once timer1 passes 5 and is over when it passes 19.
    if (timer1 > from && timer1 <= static_cast<float>(eng::Random::Range(kRestMinSeconds, kRestMaxSecondsExclusive))) {
        // Clears the small angle left over because frame times do not meet the phase ends exactly.
        transform().setLocalRotation(eng::Quaternion::identity());
        co_await eng::NextFrame();
        co_return;
    }
    timer1 = 0;
}

ENG_REGISTER(ScaleControl) {
    t.field("scaleMin", &ScaleControl::scaleMin);
    t.field("scaleMax", &ScaleControl::scaleMax);
    t.field("increment", &ScaleControl::increment);
    t.field("timer", &ScaleControl::timer);
    t.field("timer1", &ScaleControl::timer1);
    t.field("scaleSpeed", &ScaleControl::scaleSpeed);
}
