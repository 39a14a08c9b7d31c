#pragma once
#include <cstdint>

namespace eng {

// The engine clock. Values are those of the current frame; inside physics-step callbacks
// deltaTime reads the fixed step and time reads the physics clock.
class Time {
public:
    static float deltaTime() { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    // Scaled game time in seconds since start.
    static float time() { return static_cast<float>(inFixed_ ? fixedTime_ : time_); }
    static double timeExact() { return inFixed_ ? fixedTime_ : time_; }
    // The frame clock, also inside physics steps (routines and delayed calls run on it).
    static double frameTime() { return time_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float timeScale() { return timeScale_; }
    // Fastest the clock may run; beyond it one frame would owe more physics steps than it can run.
    static constexpr float kMaxTimeScale = 100.0f;
    // 0 freezes physics, timed routines and delayed calls; 1 is normal speed. Clamped to
    // 0..kMaxTimeScale (NaN reads as 0).
    static void setTimeScale(float s) { timeScale_ = s > 0 ? (s < kMaxTimeScale ? s : kMaxTimeScale) : 0; }
    static uint64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixed_; }

    // Engine use: reset the clock (new run, tests).
    static void reset();

private:
    friend class Engine;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0;
    static inline double fixedTime_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixed_ = false;
};

}  // namespace eng
