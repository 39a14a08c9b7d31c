/*
 * Checks how an orthographic camera maps world units to screen pixels and back, and how the shape
 * of the screen decides what it sees. The visible height stays at 10 units, so the width is 10
 * times the aspect ratio. The screen size lives in static state that outlives a test's world, so
 * each test sets its own size, directly or through a scene, and puts back 1920 x 1080 at the end.
 * Window coordinates must become drawable pixels before the camera is asked about them.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/render/Screen.h"

namespace {

using namespace rendertest;
using eng::Vector2;
using eng::Vector3;

struct AspectCase {
    const char* name;
    int width, height;
    float visibleWidth;  // world units at orthographic size 5
};
void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.name; }


class CameraAspectTest : public ::testing::TestWithParam<AspectCase> {
protected:
    // Restores the shared size even when a fatal assertion ends the test early.
    void TearDown() override { eng::Screen::setSize(1920, 1080, 1920, 1080); }
};

TEST_P(CameraAspectTest, HeightIsFixedAndWidthFollowsTheScreen) {
    const AspectCase& c = GetParam();
    eng::Screen::setSize(c.width, c.height, c.width, c.height);
    eng::World world;
    eng::Object* o = world.CreateObject("Main Camera");
    // Off the origin, so a mapping that ignores the camera's position fails; z = -10 puts the
    // plane z = 0 at depth 10.
    o->transform().setPosition({3, 2, -10});
    auto* cam = o->AddComponent<eng::Camera>();

    const eng::WorldRect r = cam->visibleRect();
    EXPECT_NEAR(r.yMax - r.yMin, 10.0f, 1e-4f);
    EXPECT_NEAR(r.xMax - r.xMin, c.visibleWidth, 1e-3f);
    EXPECT_NEAR((r.xMin + r.xMax) * 0.5f, 3.0f, 1e-4f);

    // Corners and centre, both ways; screen y runs down from the top edge.
    const Vector3 topLeft = cam->ScreenToWorldPoint({0, 0, 10});
    // With a 16:9 screen this is 3 - 8.89 = -5.89; the top edge below is 2 + 5 = 7.
    EXPECT_NEAR(topLeft.x, 3 - c.visibleWidth / 2, 1e-3f);
    EXPECT_NEAR(topLeft.y, 7, 1e-4f);
    EXPECT_NEAR(topLeft.z, 0, 1e-4f);
    const Vector3 centre = cam->WorldToScreenPoint({3, 2, 0});
    EXPECT_NEAR(centre.x, c.width / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, c.height / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    const Vector3 p = cam->WorldToScreenPoint({4.5f, 0.25f, 0});
    // The z of p carries the depth, so the round trip lands on the same world plane.
    const Vector3 back = cam->ScreenToWorldPoint(p);
    EXPECT_NEAR(back.x, 4.5f, 1e-4f);
    EXPECT_NEAR(back.y, 0.25f, 1e-4f);
    // One world unit is height / 10 pixels whatever the aspect.
    EXPECT_NEAR(p.x - centre.x, 1.5f * c.height / 10.0f, 1e-3f);
    // Positive because the point lies 2 - 0.25 = 1.75 units below the centre; at 1080 pixels high
    // that is 189 pixels.
    EXPECT_NEAR(p.y - centre.y, 1.75f * c.height / 10.0f, 1e-3f);
}

// Both 4:3 sizes expect 13.33 units, so the width depends on the ratio and not on the pixel count.
INSTANTIATE_TEST_SUITE_P(Camera, CameraAspectTest,
                         ::testing::Values(AspectCase{"wide16x9", 1920, 1080, 160.0f / 9.0f},
                                           AspectCase{"square4x3", 1440, 1080, 40.0f / 3.0f},
                                           AspectCase{"small4x3", 800, 600, 40.0f / 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, HiDpiPointerMapsThroughDrawablePixels) {
    // A 1920 x 1080 window whose drawable has twice the pixels.
    eng::Screen::setSize(3840, 2160, 1920, 1080);
    eng::World world;
    auto* cam = world.CreateObject("Main Camera")->AddComponent<eng::Camera>();
    const Vector2 px = eng::Screen::windowToPixels({1440, 270});
    // The drawable has 3840 / 1920 = 2 pixels per window unit on each axis.
    EXPECT_NEAR(px.x, 2880, 1e-3f);
    EXPECT_NEAR(px.y, 540, 1e-3f);
    const Vector3 w = cam->ScreenToWorldPoint({px.x, px.y, 0});
    // A quarter of the way down and three quarters across: (0.25 * 160/9, 2.5).
    EXPECT_NEAR(w.x, 40.0f / 9.0f, 1e-3f);
    EXPECT_NEAR(w.y, 2.5f, 1e-4f);
    eng::Screen::setSize(1920, 1080, 1920, 1080);
}

TEST(Camera, RenderShowsMoreToTheSidesOnWideScreens) {
    // 7.5 units right of the camera: inside 16:9 (half width 8.9), outside 4:3 (half width 6.7).
    for (auto [w, h, seen] : {std::tuple{320, 180, true}, std::tuple{240, 180, false}}) {
        Scene scene(w, h);
        scene.sprite("edge", {7.5f, 0, 0}, "white_small");
        const eng::Surface f = scene.frame();
        // The counters describe the frame just drawn, so they are read after frame().
        EXPECT_EQ(scene.stats.culled == 0, seen) << w << "x" << h;
        if (seen) {
            EXPECT_TRUE(near(scene.at(f, {7.5f, 0}), {255, 255, 255}));
        }
        EXPECT_EQ(eng::Screen::width(), w);
        EXPECT_EQ(eng::Screen::height(), h);
    }
    // A plain TEST has no TearDown, and the scenes above left their own size in Screen.
    eng::Screen::setSize(1920, 1080, 1920, 1080);
}

}  // namespace
