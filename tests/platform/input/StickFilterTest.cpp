#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/StickFilter.h"

namespace {

using eng::StickFilter;

TEST(StickFilter, DeadZoneCentresAndRescalesTheRest) {
    struct Case {
        float rawX, rawY;
        float x, y;
    };
    const float dz = StickFilter::kDeadZoneFraction;
    // Expected rescaled length for a raw length r beyond the dead zone.
    auto scaled = [dz](float r) { return (r - dz) / (1.0f - dz); };
    const float diagonal = 0.8f * dz * std::sqrt(2.0f);
    const std::vector<Case> cases{
        {0.0f, 0.0f, 0.0f, 0.0f},
        {dz * 0.9f, 0.0f, 0.0f, 0.0f},
        // Radial: each component alone is inside the dead zone, together they are not.
        {dz * 0.8f, dz * 0.8f, scaled(diagonal) / std::sqrt(2.0f), scaled(diagonal) / std::sqrt(2.0f)},
        {0.3f, 0.4f, 0.6f * scaled(0.5f), 0.8f * scaled(0.5f)},
        {1.0f, 0.0f, 1.0f, 0.0f},
        {0.0f, -1.0f, 0.0f, -1.0f},
        {(1.0f + dz) / 2.0f, 0.0f, 0.5f, 0.0f},
        {-0.6f, 0.8f, -0.6f, 0.8f},  // magnitude 1 keeps its direction
        {2.0f, 0.0f, 1.0f, 0.0f},    // out-of-range readings clamp
    };
    for (const Case& c : cases) {
        StickFilter f;
        f.set(c.rawX, c.rawY);
        EXPECT_NEAR(f.x(), c.x, 1e-5f) << c.rawX << "," << c.rawY;
        EXPECT_NEAR(f.y(), c.y, 1e-5f) << c.rawX << "," << c.rawY;
    }
}

TEST(StickFilter, DirectionsHaveHysteresis) {
    // Raw reading that yields a given dead-zoned component along x.
    auto rawFor = [](float component) {
        const float dz = StickFilter::kDeadZoneFraction;
        const float sign = component < 0 ? -1.0f : 1.0f;
        return sign * (dz + std::abs(component) * (1.0f - dz));
    };
    const float press = StickFilter::kPressFraction;
    const float release = StickFilter::kReleaseFraction;
    const float between = (press + release) / 2.0f;
    struct Step {
        float component;
        int dir;
    };
    const std::vector<Step> steps{
        {between, 0},         // below the press threshold from rest: nothing
        {press + 0.01f, 1},   // engages
        {between, 1},         // stays engaged between the thresholds
        {release + 0.01f, 1},
        {release - 0.01f, 0}, // lets go below the release threshold
        {between, 0},         // and does not re-engage until the press threshold
        {-(press + 0.01f), -1},
        {press + 0.01f, 1},   // straight across to the other side
        {0.0f, 0},
    };
    StickFilter f;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        f.set(rawFor(steps[i].component), 0.0f);
        EXPECT_EQ(f.dirX(), steps[i].dir) << "step " << i;
        EXPECT_EQ(f.dirY(), 0) << "step " << i;
    }
}

TEST(StickFilter, ResetDropsHeldDirection) {
    StickFilter f;
    f.set(0.0f, 1.0f);
    ASSERT_EQ(f.dirY(), 1);
    f.reset();
    EXPECT_EQ(f.dirY(), 0);
    EXPECT_EQ(f.y(), 0.0f);
    EXPECT_EQ(f.rawY(), 0.0f);
}

}  // namespace
