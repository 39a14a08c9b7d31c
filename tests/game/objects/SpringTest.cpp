#include <algorithm>

#include "HazardCourse.h"
#include "objects/SpringController.h"

using hazardtest::Course;

namespace {
SpringController* spring(Course& c) { return c.world().FindObjectOfType<SpringController>(); }
}  // namespace

// Landing squashes the pad down to 0.7 within a few frames, then launches the hero far above a
// plain jump (2.9 units) and the pad is back at full height.
TEST(Spring, LandingSquashesThePadAndLaunchesTheHeroHigh) {
    Course c;
    ASSERT_TRUE(c.loaded);
    SpringController* s = spring(c);
    ASSERT_NE(s, nullptr);
    const eng::Vector3 foot = s->transform().position();
    c.placeHero(foot.x, foot.y + 1.5f);
    float lowest = 1, peak = 0;
    int squashFrames = 0, i = 0;
    for (; i < 60 && c.heroBody().velocity().y < 10; ++i) {
        c.frames(1);
        const float sy = s->transform().localScale().y;
        lowest = std::min(lowest, sy);
        if (sy < 1) ++squashFrames;
    }
    ASSERT_LT(i, 60) << "launched";
    for (int k = 0; k < 40; ++k) {
        c.frames(1);
        peak = std::max(peak, c.heroPos().y - foot.y);
    }
    EXPECT_NEAR(lowest, 0.8f, 1e-4f) << "1, 0.9, 0.8, then 0.7 launches and resets in the same frame";
    // The hero lags the first squash for a step and lands on the pad again: an eighth of a second at most.
    EXPECT_LE(squashFrames, 8);
    EXPECT_GT(peak, 4.0f);
    EXPECT_FLOAT_EQ(s->transform().localScale().y, 1);
}

// The hero steps off after the first squash: no launch, and the pad stays squashed until 0.5 s later.
TEST(Spring, LeavingBeforeTheSquashEndsGivesNoLaunch) {
    Course c;
    ASSERT_TRUE(c.loaded);
    SpringController* s = spring(c);
    const eng::Vector3 foot = s->transform().position();
    c.placeHero(foot.x, foot.y + 0.6f);
    while (!s->isSpring) c.frames(1);
    c.frames(1);
    ASSERT_LT(s->transform().localScale().y, 1);
    const float squashed = s->transform().localScale().y;
    c.placeHero(foot.x - 3, foot.y);  // off the pad, on the ground beside it
    c.frames(3);
    EXPECT_FALSE(s->isSpring);
    c.seconds(0.3);
    EXPECT_FLOAT_EQ(s->transform().localScale().y, squashed);
    EXPECT_LT(c.heroPos().y - foot.y, 0.1f) << "not launched";
    EXPECT_NEAR(c.heroBody().velocity().y, 0, 0.5f);
    c.seconds(0.3);
    EXPECT_FLOAT_EQ(s->transform().localScale().y, 1);
}
