/*
 * Renders small scenes and compares single pixels with the colours expected at world positions.
 * Most tests follow one path: place sprites in a Scene, change their components, call frame() for
 * a surface, then read a world point from it with at(). The four-coloured quadrant sprite reveals
 * turns and mirroring, while plain white sprites serve for tint and sorting. Later tests also read
 * the texture cache's load counter around a run of frames, so there the number and order of
 * frame() calls matter as much as the picture.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <string>

#include "RenderTestSupport.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteIndex.h"
#include "platform/render/TextureCache.h"

namespace {

using namespace rendertest;
using eng::Quaternion;
using eng::Vector2;
using eng::Vector3;

// The quadrant sprite is 2 x 2 units; each quadrant's centre lies 0.5 units off the pivot.
struct PoseCase {
    const char* name;
    Vector3 euler;
    Vector3 scale;
    bool flipX;
    // Colours expected at the four places on screen after the pose, not the sprite's own corners;
    // "top" is the larger world y.
    Rgb topLeft, topRight, bottomLeft, bottomRight;
};
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }


class PoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseTest, QuadrantsLandWhereThePoseSendsThem) {
    const PoseCase& c = GetParam();
    Scene scene;
    // Placed away from the origin, so a turn or scale about the world origin instead of the
    // sprite's pivot would move it off the probes.
    auto* s = scene.sprite("pose", {2, 1, 0});
    s->transform().setLocalEulerAngles(c.euler);
    s->transform().setLocalScale(c.scale);
    s->flipX = c.flipX;
    const eng::Surface f = scene.frame();
    // At double scale the sprite is 4 x 4 units and its quadrant centres lie 1 unit from the pivot
    // instead of 0.5.
    const float k = std::abs(c.scale.x) > 1.5f ? 1.0f : 0.5f;  // probe the middle of each quadrant
    EXPECT_TRUE(near(scene.at(f, {2 - k, 1 + k}), c.topLeft)) << "top left";
    EXPECT_TRUE(near(scene.at(f, {2 + k, 1 + k}), c.topRight)) << "top right";
    EXPECT_TRUE(near(scene.at(f, {2 - k, 1 - k}), c.bottomLeft)) << "bottom left";
    EXPECT_TRUE(near(scene.at(f, {2 + k, 1 - k}), c.bottomRight)) << "bottom right";
    // Nothing outside the sprite's extent.
    EXPECT_TRUE(near(scene.at(f, {2 + 2.6f * k * 2, 1}), {0, 0, 0}));
}

// Turns about z are counter-clockwise: at 90 degrees the green top right moves to the top left and
// red drops to the bottom left. With {0, 180, 90} the z turn acts first and the half turn about y
// then mirrors the result, which puts yellow at the top left; the opposite order would put red
// there. Two mirrorings, such as flipX with a half turn, cancel out.
INSTANTIATE_TEST_SUITE_P(
    Render, PoseTest,
    ::testing::Values(PoseCase{"plain", {0, 0, 0}, {1, 1, 1}, false, kRed, kGreen, kBlue, kYellow},
                      PoseCase{"halfTurnAboutY", {0, 180, 0}, {1, 1, 1}, false, kGreen, kRed, kYellow, kBlue},
                      PoseCase{"negativeScaleX", {0, 0, 0}, {-1, 1, 1}, false, kGreen, kRed, kYellow, kBlue},
                      PoseCase{"flipX", {0, 0, 0}, {1, 1, 1}, true, kGreen, kRed, kYellow, kBlue},
                      PoseCase{"flipXUndoesHalfTurn", {0, 180, 0}, {1, 1, 1}, true, kRed, kGreen, kBlue, kYellow},
                      PoseCase{"halfTurnAndNegativeScaleCancel", {0, 180, 0}, {-1, 1, 1}, false, kRed, kGreen, kBlue, kYellow},
                      PoseCase{"quarterTurnAboutZ", {0, 0, 90}, {1, 1, 1}, false, kGreen, kYellow, kRed, kBlue},
                      PoseCase{"mirroredThenTurned", {0, 180, 90}, {1, 1, 1}, false, kYellow, kGreen, kBlue, kRed},
                      PoseCase{"negativeScaleY", {0, 0, 0}, {1, -1, 1}, false, kBlue, kYellow, kRed, kGreen},
                      PoseCase{"doubleScale", {0, 0, 0}, {2, 2, 1}, false, kRed, kGreen, kBlue, kYellow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Render, ParentPoseReachesTheSprite) {
    Scene scene;
    eng::Object* parent = scene.world.CreateObject("parent");
    parent->transform().setPosition({-3, 0, 0});
    parent->transform().setLocalEulerAngles({0, 180, 0});
    auto* s = scene.sprite("child", {0, 0, 0});
    s->gameObject().setParent(parent, false);
    // Set after parenting, so it is read in the parent's frame: -3 - 1 = -4.
    s->transform().setLocalPosition({1, 0, 0});  // the parent's right points left: lands at x = -4
    const eng::Surface f = scene.frame();
    // The parent's half turn also mirrors the image, so green shows left of x = -4 and red right
    // of it.
    EXPECT_TRUE(near(scene.at(f, {-4.5f, 0.5f}), kGreen));
    EXPECT_TRUE(near(scene.at(f, {-3.5f, 0.5f}), kRed));
}

TEST(Render, PivotFromSpriteIndexSitsOnThePosition) {
    Scene scene;
    auto* feet = scene.sprite("feet", {0, -2, 0}, "quadrants_feet");
    // The 2 x 2 sprite stands on its position, so the bounds run from y = -2 up to 0. They are
    // available before a frame has been drawn.
    const eng::WorldRect b = feet->bounds();
    EXPECT_NEAR(b.xMin, -1, 1e-4f);
    EXPECT_NEAR(b.xMax, 1, 1e-4f);
    EXPECT_NEAR(b.yMin, -2, 1e-4f);
    EXPECT_NEAR(b.yMax, 0, 1e-4f);
    const eng::Surface f = scene.frame();
    // Pivot at the bottom centre: the whole sprite stands above y = -2.
    EXPECT_TRUE(near(scene.at(f, {-0.5f, -0.5f}), kRed));
    EXPECT_TRUE(near(scene.at(f, {0.5f, -1.5f}), kYellow));
    EXPECT_TRUE(near(scene.at(f, {0, -2.5f}), {0, 0, 0}));
    // Turned upside down about its feet and doubled, it hangs below them.
    feet->transform().setLocalEulerAngles({0, 0, 180});
    feet->transform().setLocalScale({2, 2, 1});
    // Bounds follow the transform at once, with no frame in between. The size is now 4 x 4, and
    // the half turn sends it down from the pivot: y from -2 to -6, x from -2 to 2.
    const eng::WorldRect t = feet->bounds();
    EXPECT_NEAR(t.xMin, -2, 1e-4f);
    EXPECT_NEAR(t.xMax, 2, 1e-4f);
    EXPECT_NEAR(t.yMin, -6, 1e-4f);
    EXPECT_NEAR(t.yMax, -2, 1e-4f);
}

TEST(Render, TintMultipliesColourAndAlphaBlends) {
    Scene scene;
    scene.camera->backgroundColor = eng::Color{0, 0, 1, 1};
    auto* s = scene.sprite("tinted", {0, 0, 0}, "white");
    s->color = eng::Color{1, 0.5f, 0, 0.5f};
    const eng::Surface f = scene.frame();
    // Half of (255, 128, 0) over half of the blue background.
    EXPECT_TRUE(near(scene.at(f, {0, 0}), {128, 64, 128}, 4));
    // An opaque tint on a white sprite yields the tint itself, with nothing of the blue background
    // left.
    s->color = eng::Color{0, 1, 0, 1};
    const eng::Surface g = scene.frame();
    EXPECT_TRUE(near(scene.at(g, {0, 0}), kGreen));
}

TEST(Render, SteadyTintIsBakedOnceAndBlinkingIsNot) {
    Scene scene;
    scene.camera->backgroundColor = eng::Color{0, 0, 1, 1};
    auto* s = scene.sprite("tinted", {0, 0, 0}, "white");
    s->color = eng::Color{1, 0.5f, 0, 0.5f};
    // The first frame at this tint is kept as the reference for the baked copy that replaces it
    // later.
    const eng::Pixel modulated = scene.at(scene.frame(), {0, 0});
    eng::TextureCache* cache = scene.renderer().textures();
    // Counted after the first frame, so loading the plain white texture is not mistaken for a
    // tinted copy.
    const size_t loads = cache->loadCount();
    // Runs kSettleFrames + 1 frames with the tint unchanged, enough for it to count as steady.
    // Exactly one extra load also shows that the baked copy is reused and not made again.
    for (int i = 0; i <= eng::Renderer::kSettleFrames; ++i) scene.frame();
    EXPECT_EQ(cache->loadCount(), loads + 1) << "one tinted copy once the tint has held";
    EXPECT_TRUE(near(scene.at(scene.frame(), {0, 0}), {modulated.r, modulated.g, modulated.b}, 2)) << "and it looks the same";

    // The hurt blink swaps red and white every frame: drawn right each time, never baked.
    const size_t before = cache->loadCount();
    // Each colour lasts a single frame, so neither one settles, although the loop runs for three
    // times the settling period and both colours keep coming back.
    for (int i = 0; i < 3 * eng::Renderer::kSettleFrames; ++i) {
        const bool red = i % 2 == 0;
        s->color = red ? eng::Color{1, 0, 0, 1} : eng::Color::white();
        // The probe runs on every pass, so a stale tint from the frame before is caught
        // immediately.
        ASSERT_TRUE(near(scene.at(scene.frame(), {0, 0}), red ? kRed : Rgb{255, 255, 255})) << i;
    }
    EXPECT_EQ(cache->loadCount(), before);
}

TEST(Render, LineRunsBetweenItsPointsWithBlendedWidth) {
    Scene scene;
    eng::Object* o = scene.world.CreateObject("Line");
    auto* line = o->AddComponent<eng::LineRenderer>();
    line->SetPositions({{-6, -3, 0}, {6, -3, 0}});
    // The width runs evenly from 1.0 to 0.1 over 12 units. Half a unit from the start it is about
    // 0.96, so it reaches 0.48 to each side and covers the probe 0.35 below the line. Half a unit
    // from the end it is about 0.14 and reaches only 0.07.
    line->SetWidth(1.0f, 0.1f);
    line->color = eng::Color{1, 1, 0, 1};
    const eng::Surface f = scene.frame();
    EXPECT_TRUE(near(scene.at(f, {0, -3}), kYellow));
    EXPECT_TRUE(near(scene.at(f, {-5.5f, -3.35f}), kYellow)) << "wide near the start";
    EXPECT_TRUE(near(scene.at(f, {5.5f, -3.35f}), {0, 0, 0})) << "thin near the end";
    EXPECT_TRUE(near(scene.at(f, {0, -2}), {0, 0, 0}));

    // Local-space points follow the object.
    line->useWorldSpace = false;
    line->SetPositions({{0, 0, 0}, {0, 3, 0}});
    line->SetWidth(0.4f, 0.4f);
    // The local points now span (4, 0) to (4, 3) in the world, and the probe at y = 1.5 is the
    // middle of that line.
    o->transform().setPosition({4, 0, 0});
    const eng::Surface g = scene.frame();
    EXPECT_TRUE(near(scene.at(g, {4, 1.5f}), kYellow));
    // The former world-space line is gone, because SetPositions replaces the points instead of
    // adding to them.
    EXPECT_TRUE(near(scene.at(g, {0, -3}), {0, 0, 0}));
}

// Two overlapping opaque sprites: the one that must end in front shows at the overlap.
struct OverlapCase {
    const char* name;
    const char* layerA;
    // Compared only between sprites on the same layer; a different layer outranks any order.
    int orderA;
    // Settles sprites that tie on layer and order; the smaller z is in front.
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aInFront;
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }


class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, SortingDecidesWhoIsInFront) {
    const OverlapCase& c = GetParam();
    Scene scene;
    auto* a = scene.sprite("a", {0, 0, c.zA}, "white");  // created first
    // Created second, so b wins when layer, order and z are all equal.
    auto* b = scene.sprite("b", {0.5f, 0, c.zB}, "white");
    a->color = eng::Color{1, 0, 0, 1};
    b->color = eng::Color{0, 0, 1, 1};
    a->sortingLayerName = c.layerA;
    a->sortingOrder = c.orderA;
    b->sortingLayerName = c.layerB;
    b->sortingOrder = c.orderB;
    const eng::Surface f = scene.frame();
    // x = 0.25 lies halfway between the two centres, inside both sprites, so the pixel shows
    // whichever was drawn last.
    EXPECT_TRUE(near(scene.at(f, {0.25f, 0}), c.aInFront ? kRed : kBlue));
}

// The cases go down the chain of rules: layer first, then order within the layer, then z, then
// creation order. Player at order 0 covers Background at 99, and Control at -5 covers Ground at 0.
INSTANTIATE_TEST_SUITE_P(
    Render, OverlapTest,
    ::testing::Values(OverlapCase{"laterCreatedOnTop", "Default", 0, 0, "Default", 0, 0, false},
                      OverlapCase{"higherOrderWins", "Default", 5, 0, "Default", 0, 0, true},
                      OverlapCase{"layerBeatsOrder", "Player", 0, 0, "Background", 99, 0, true},
                      OverlapCase{"controlOverGround", "Ground", 0, 0, "Control", -5, 0, false},
                      OverlapCase{"nearerZInFront", "Default", 0, -1, "Default", 0, 0, true},
                      OverlapCase{"unknownLayerIsDefault", "NoSuchLayer", 1, 0, "Default", 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Render, HiddenThingsAreNotDrawn) {
    Scene scene;
    auto* disabled = scene.sprite("disabled", {-3, 0, 0});
    auto* inactive = scene.sprite("inactive", {3, 0, 0});
    auto* clear = scene.sprite("clear", {0, 3, 0});
    auto* unnamed = scene.sprite("unnamed", {0, -3, 0}, "");
    disabled->setEnabled(false);
    inactive->gameObject().SetActive(false);
    // Zero alpha hides the sprite through its colour alone; component and object both stay
    // enabled.
    clear->color.a = 0;
    (void)unnamed;
    const eng::Surface f = scene.frame();
    for (Vector2 p : {Vector2{-3, 0}, Vector2{3, 0}, Vector2{0, 3}, Vector2{0, -3}}) EXPECT_TRUE(near(scene.at(f, p), {0, 0, 0}));
    // Switching the object and the component back on is enough for the next frame to show them;
    // nothing has to be created or registered again.
    inactive->gameObject().SetActive(true);
    disabled->setEnabled(true);
    const eng::Surface g = scene.frame();
    // Each probe is half a unit left of and above its sprite's centre, in the red quadrant.
    EXPECT_TRUE(near(scene.at(g, {-3.5f, 0.5f}), kRed));
    EXPECT_TRUE(near(scene.at(g, {2.5f, 0.5f}), kRed));
}

TEST(Render, UnknownSpriteIsReportedOnceAndSkipped) {
    // Set up before the scene so that it catches messages from both frames.
    LogCapture log;
    Scene scene;
    scene.sprite("typo", {0, 0, 0}, "no_such_sprite");
    scene.frame();
    // The second frame meets the same missing name again, which is what makes the count of one
    // meaningful.
    const eng::Surface f = scene.frame();
    EXPECT_EQ(log.count("no_such_sprite"), 1);
    EXPECT_TRUE(near(scene.at(f, {0, 0}), {0, 0, 0}));
}

TEST(Render, MainCameraIsTheFirstEnabledOneAndClearsToItsColour) {
    Scene scene;
    scene.sprite("left", {-6, 0, 0});
    eng::Object* second = scene.world.CreateObject("Second Camera");
    second->transform().setPosition({-6, 0, -10});
    auto* cam2 = second->AddComponent<eng::Camera>();
    cam2->backgroundColor = eng::Color{0, 1, 0, 1};
    // Half the visible height, so the view is 4 units tall; at 45 pixels per unit that fills 180
    // pixels.
    cam2->orthographicSize = 2;
    EXPECT_EQ(eng::Camera::main(scene.world), scene.camera);
    scene.camera->setEnabled(false);
    EXPECT_EQ(eng::Camera::main(scene.world), cam2);
    const eng::Surface f = scene.frame();
    // The second camera is centred on the sprite at x = -6, so a point a little left of and above
    // the middle of the frame falls in its red quadrant.
    EXPECT_TRUE(near(f.pixel(140, 70), kRed)) << "the sprite's top-left quadrant, 45 px per unit";
    EXPECT_TRUE(near(f.pixel(2, 2), kGreen)) << "cleared to the second camera's background";
    scene.camera->setEnabled(true);
    // Enabling the first camera again makes it the main one, so the choice goes by its place among
    // the cameras and not by which was enabled last.
    EXPECT_EQ(eng::Camera::main(scene.world), scene.camera);
}

TEST(Render, DrawSourcesSortAmongSpritesAndOverlaysComeLast) {
    Scene scene;
    auto* s = scene.sprite("sprite", {0, 0, 0}, "white");
    s->color = eng::Color{1, 0, 0, 1};
    s->sortingLayerName = "Player";
    eng::Renderer& r = scene.renderer();
    // The callback gets the draw context and adds commands to the same list as the sprites, so its
    // squares are sorted with them by layer.
    r.addDrawSource([](eng::DrawContext& ctx) {
        // A world-space square behind the player layer and one in front of it.
        for (auto [x, layer] : {std::pair{-0.5f, "Ground"}, std::pair{0.5f, "Foreground"}}) {
            // Screen y runs down, so the rectangle starts from its upper left corner in the world,
            // at y = +0.25. Each square is 0.5 units wide and centred on y = 0, where the probes
            // below read.
            const Vector2 tl = ctx.worldToScreen({x - 0.25f, 0.25f});
            const float side = 0.5f * ctx.pixelsPerUnit();
            eng::RectCmd rc;
            rc.rect = {tl.x, tl.y, side, side};
            rc.color = eng::Color{0, 0, 1, 1};
            rc.layer = ctx.layer(layer);
            ctx.list.add(rc);
        }
    });
    // The returned id is the handle needed to remove the pass again.
    const int overlay = r.addOverlayPass([](eng::DrawContext& ctx) {
        eng::RectCmd rc;
        rc.rect = {0, 0, 10, 10};
        rc.color = eng::Color{0, 1, 0, 1};
        rc.layer = 0;  // the lowest layer still lands on top of the world
        ctx.list.add(rc);
    });
    const eng::Surface f = scene.frame();
    EXPECT_TRUE(near(scene.at(f, {-0.5f, 0}), kRed)) << "ground square hidden behind the sprite";
    EXPECT_TRUE(near(scene.at(f, {0.5f, 0}), kBlue)) << "foreground square over the sprite";
    EXPECT_TRUE(near(f.pixel(5, 5), kGreen));
    r.removeOverlayPass(overlay);
    // With the pass removed the corner falls back to the black background, so nothing of the
    // overlay carries over between frames.
    const eng::Surface g = scene.frame();
    EXPECT_TRUE(near(g.pixel(5, 5), {0, 0, 0}));
}

TEST(Render, ScreenshotWritesWhatTheCameraSeesWithoutADisplay) {
    Scene scene;
    scene.sprite("q", {0, 0, 0});
    const std::string path = std::string(PIMBO_TEST_BIN_DIR) + "/render_screenshot_test.png";
    // Removes a file left by an earlier run, which could otherwise be loaded below as if this call
    // had written it.
    std::remove(path.c_str());
    // The requested size differs in shape from the scene's own frames, so drawing at the window's
    // size would fail the checks on width and height.
    ASSERT_TRUE(eng::screenshot(scene.world, path, 200, 100));
    eng::Surface png(IMG_Load(path.c_str()));
    ASSERT_TRUE(png);
    EXPECT_EQ(png.width(), 200);
    EXPECT_EQ(png.height(), 100);
    // 100 px for 10 units: the quadrant centres lie 5 px off the middle.
    EXPECT_TRUE(near(png.pixel(95, 45), kRed));
    EXPECT_TRUE(near(png.pixel(105, 55), kYellow));
    EXPECT_TRUE(near(png.pixel(10, 10), {0, 0, 0}));
    // The window's own frames are unaffected afterwards.
    const eng::Surface f = scene.frame();
    // Reads through the scene again: the screenshot's 200 x 100 target must not remain in use for
    // ordinary frames.
    EXPECT_TRUE(near(scene.at(f, {0.5f, 0.5f}), kGreen));
}

TEST(Render, SteadyFramesAndOffscreenSpritesRasteriseNothing) {
    Scene scene;
    scene.sprite("seen", {0, 0, 0});
    scene.sprite("far away", {100, 0, 0}, "white");
    // The first frame does the loading, so the counter is read after it.
    scene.frame();
    eng::TextureCache* cache = scene.renderer().textures();
    ASSERT_NE(cache, nullptr);
    // Textures are made only for sprites that survive culling, so the one at x = 100 costs nothing
    // although it names a valid sprite.
    EXPECT_EQ(cache->loadCount(), 1u) << "only the visible sprite was rasterised";
    EXPECT_GE(scene.stats.culled, 1);
    scene.frame();
    scene.frame();
    // Two more frames with an unchanged view reuse the cached texture.
    EXPECT_EQ(cache->loadCount(), 1u);
}

TEST(Render, ZoomDrawsStretchedUntilTheSizeSettles) {
    Scene scene;
    scene.sprite("q", {0, 0, 0});
    scene.frame();
    eng::TextureCache* cache = scene.renderer().textures();
    const size_t before = cache->loadCount();
    // A zoom in small steps: no rasterising while the size keeps changing.
    for (int i = 1; i <= 10; ++i) {
        // The size goes from 4.95 down to 4.5, at most about 11 percent larger on screen than the
        // texture was made for, so stretching is still acceptable. Each step is a new size, which
        // keeps it from settling.
        scene.camera->orthographicSize = 5.0f - 0.05f * i;
        const eng::Surface f = scene.frame();
        EXPECT_TRUE(near(scene.at(f, {-0.5f, 0.5f}), kRed));
    }
    EXPECT_EQ(cache->loadCount(), before);
    // Holds the size at 4.5 for kSettleFrames + 1 frames, which lets it count as settled and
    // brings one sharp texture.
    for (int i = 0; i <= eng::Renderer::kSettleFrames; ++i) scene.frame();
    EXPECT_EQ(cache->loadCount(), before + 1) << "one fresh texture at the settled size";
    // A jump far off the texture's size replaces it at once.
    scene.camera->orthographicSize = 1.5f;
    // From 4.5 to 1.5 the sprite becomes three times as large on screen, too much to stretch, so
    // the new texture comes within this single frame instead of after the settling period.
    const eng::Surface g = scene.frame();
    EXPECT_EQ(cache->loadCount(), before + 2);
    EXPECT_TRUE(near(scene.at(g, {0.5f, -0.5f}), kYellow));
}

}  // namespace
