#pragma once

namespace eng {

// Turns raw two-axis stick readings into a dead-zoned value and into digital
// directions with hysteresis, so a stick resting near a threshold does not chatter.
class StickFilter {
public:
    // Inside this radius (fraction of full deflection) the stick reads centred.
    static constexpr float kDeadZoneFraction = 0.25f;
    // A direction engages when the dead-zoned component reaches this fraction...
    static constexpr float kPressFraction = 0.5f;
    // ...and stays engaged until the component falls below this one.
    static constexpr float kReleaseFraction = 0.3f;

    // Feeds the latest raw readings, each -1..1 (y positive is down); any time.
    void set(float rawX, float rawY);
    // Centres the stick and drops both directions; any time.
    void reset();

    // Raw readings last fed, -1..1.
    float rawX() const { return rawX_; }
    float rawY() const { return rawY_; }
    // Dead-zoned readings rescaled so the dead-zone edge reads 0 and full deflection 1.
    float x() const { return x_; }
    float y() const { return y_; }
    // Digital directions: -1 (left / up), 0, +1 (right / down).
    int dirX() const { return dirX_; }
    int dirY() const { return dirY_; }

private:
    static int nextDirection(int current, float value);

    float rawX_ = 0.0f, rawY_ = 0.0f;
    float x_ = 0.0f, y_ = 0.0f;
    int dirX_ = 0, dirY_ = 0;
};

}  // namespace eng
