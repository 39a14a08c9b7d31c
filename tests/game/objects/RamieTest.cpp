#include <algorithm>

#include "HazardCourse.h"
#include "objects/RamieController.h"

using hazardtest::Course;

// Up at 0.5 units a second, a 1.5 s bob within 0.1 of the top, down at 0.5 again, forever.
TEST(Ramie, RisesPausesAtTheTopAndSinksAgain) {
    Course c;
    ASSERT_TRUE(c.loaded);
    auto* r = c.world().FindObjectOfType<RamieController>();
    ASSERT_NE(r, nullptr);
    const float lo = r->tmp, hi = r->maxY, band = hi - lo;
    ASSERT_GT(band, 2.0f);
    auto y = [&] { return r->transform().position().y; };
    c.placeHero(3, 2);
    // Half-way up after band / 2 / 0.5 seconds.
    const float t0 = eng::Time::time();
    while (y() < lo + band / 2) c.frames(1);
    EXPECT_NEAR(eng::Time::time() - t0, band, 0.1f);
    while (!r->isDelay) c.frames(1);
    const float top = eng::Time::time();
    float low = hi;
    while (eng::Time::time() - top < 1.4f) {
        c.frames(1);
        low = std::min(low, y());
        ASSERT_LE(y(), hi + 0.01f);
    }
    EXPECT_GE(low, hi - 0.11f) << "bobs near the top";
    EXPECT_LE(low, hi - 0.05f);
    // Then it goes all the way down and comes back up.
    float bottom = hi;
    for (int i = 0; i < 60 * 14; ++i) {
        c.frames(1);
        bottom = std::min(bottom, y());
    }
    EXPECT_NEAR(bottom, lo, 0.02f);
    EXPECT_FLOAT_EQ(r->minY, lo);
}

TEST(Ramie, TouchingItKillsAtOnceUnlessShielded) {
    for (bool shield : {false, true}) {
        SCOPED_TRACE(shield ? "shielded" : "unshielded");
        Course c;
        ASSERT_TRUE(c.loaded);
        auto* r = c.world().FindObjectOfType<RamieController>();
        c.hero->isUnDying = shield;
        const eng::Vector3 p = r->transform().position();
        // Dropped onto its tips.
        c.placeHero(p.x, p.y + 1.0f);
        c.frames(40);
        EXPECT_EQ(c.hero->IsDead(), !shield);
        EXPECT_EQ(c.blood(), 3) << "it kills without a hit";
    }
}
