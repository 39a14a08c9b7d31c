/*
 * Checks the turning component over fixed stretches of time: with isNormal set it spins steadily
 * one way, otherwise it rocks to both sides of its start angle.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "objects/RotateControl.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {

// Angles above 180 become negative, so 351 reads as -9, the value the rocker's second check
// expects.
float angleZ(eng::Object& o) {
    float z = o.transform().eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

}  // namespace

TEST(RotateControl, SpinsOrRocksAboutItsStartAngle) {
    {
        gametest::Fixture fx;
        eng::Object* o = fx.world().CreateObject("Spinner");
        o->AddComponent<RotateControl>()->isNormal = true;
        fx.frames(6);  // 0.1 s at 1000 degrees a second
        EXPECT_NEAR(angleZ(*o), 100.0f, 0.5f);
    }
    gametest::Fixture fx;
    eng::Object* o = fx.world().CreateObject("Rocker");
    o->AddComponent<RotateControl>();
    fx.seconds(0.3);
    EXPECT_NEAR(angleZ(*o), 9.0f, 0.6f) << "0.3 s one way at 30 degrees a second";
    fx.seconds(0.6);
    EXPECT_NEAR(angleZ(*o), -9.0f, 1.2f) << "then 0.6 s back";
    fx.seconds(0.6);
    EXPECT_NEAR(angleZ(*o), 9.0f, 1.8f);
}
