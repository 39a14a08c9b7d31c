/*
 * Camera movement is tested by placing the hero, running simulated time and reading where the
 * camera ends up. CameraFollow eases towards the hero within bounds that depend on the screen
 * shape, stands still while the hero is dead, and also handles the shake and the idle zoom.
 * CameraSize is tested separately through the scale of the skills panel. The screen size is
 * global, so tests that change it rely on the fixture to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayTestSupport.h"
#include "play/CameraFollow.h"
#include "play/CameraSize.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using playtest::Level;

namespace {

class LevelCamera : public playtest::PlayFixture {
protected:
    // Done in the destructor, so it also happens when an assertion ends a test early.
    ~LevelCamera() override { eng::Screen::setSize(1920, 1080, 1920, 1080); }
    CameraFollow* makeCamera(float maxX, float minY = 0) {
        eng::Object* o = world().CreateObject("Main Camera");
        o->transform().setPosition({0, 0, -10});
        cam = o->AddComponent<eng::Camera>();
        cam->orthographicSize = 5;
        auto* f = o->AddComponent<CameraFollow>();
        // Set before the first frame, because the start-up replaces a minY of 0 with the default
        // line.
        f->maxX = maxX;
        f->minY = minY;
        return f;
    }
    // The hero held where the test puts it.
    void holdHeroAt(Level& lv, float x, float y) {
        // A kinematic body is not pulled down by gravity, and clearing the velocity stops a fall
        // already under way. Without both, the hero would drift while the camera is still
        // approaching.
        lv.heroBody->setKinematic(true);
        lv.heroBody->setVelocity({0, 0});
        lv.hero->transform().setPosition({x, y, 0});
    }
    eng::Vector3 camPos() const { return cam->transform().position(); }
    eng::Camera* cam = nullptr;
};

TEST_F(LevelCamera, SquarerScreensWidenTheHorizontalBounds) {
    struct Case {
        int w, h;
        float left, right;
    };
    // The ratios are 1.78, 1.33 and 1.4. The two squarer screens push each bound out by 2: -1.07
    // becomes -3.07 on the left and 30 becomes 32 on the right.
    const Case cases[] = {{1920, 1080, -1.07f, 30}, {1024, 768, -3.07f, 32}, {1400, 1000, -3.07f, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        // Each shape gets a new world with physics installed again, and the screen size is in
        // force before the camera starts.
        eng::Engine::instance().reset();
        eng::installPhysics();
        eng::Screen::setSize(c.w, c.h, c.w, c.h);
        Level lv(world());
        CameraFollow* f = makeCamera(30);
        frames(1);
        EXPECT_TRUE(wasSent("OpenInTheGame"));
        EXPECT_FLOAT_EQ(f->minY, -0.63f) << "0 in the scene data means the default floor line";
        // Far outside the bounds on either side, so the camera must come to rest on the bound
        // itself.
        holdHeroAt(lv, -40, 1);
        seconds(2);
        EXPECT_NEAR(camPos().x, c.left, 1e-4);
        holdHeroAt(lv, 80, 1);
        seconds(3);
        EXPECT_NEAR(camPos().x, c.right, 1e-4);
        EXPECT_FLOAT_EQ(camPos().z, -10);
    }
}

TEST_F(LevelCamera, FollowsUpwardsWithoutLimitButNeverBelowTheFloorLine) {
    Level lv(world());
    CameraFollow* f = makeCamera(100, -2);
    frames(1);
    holdHeroAt(lv, 5, 40);
    seconds(4);
    // The camera aims 0.9 above the hero, hence 40.9 for a hero at 40.
    EXPECT_NEAR(camPos().y, 40.9f, 0.05f);
    EXPECT_NEAR(camPos().x, 5, 1e-3);
    holdHeroAt(lv, 5, -30);
    float lowest = camPos().y;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        // The minimum over all 240 frames is kept, because the end position alone would hide a
        // short dip below the line.
        lowest = std::min(lowest, camPos().y);
    }
    EXPECT_FLOAT_EQ(lowest, f->minY);
}

TEST_F(LevelCamera, StopsWhereTheHeroDied) {
    Level lv(world());
    makeCamera(100);
    frames(1);
    holdHeroAt(lv, 6, 3);
    seconds(3);
    const eng::Vector3 before = camPos();
    // Set before the hero is moved, so the camera has no frame in which it could follow to the new
    // place.
    lv.hero->isDead = true;
    holdHeroAt(lv, 20, -20);
    seconds(2);
    EXPECT_FLOAT_EQ(camPos().x, before.x);
    EXPECT_FLOAT_EQ(camPos().y, before.y);
    // After a respawn it follows again.
    lv.hero->isDead = false;
    seconds(2);
    // The hero is still at 20, and two seconds are enough for the camera to get past 19.
    EXPECT_GT(camPos().x, 19);
}

TEST_F(LevelCamera, ShakeJittersForTwoSecondsOfStepsThenSettles) {
    Level lv(world());
    CameraFollow* f = makeCamera(100);
    frames(1);
    holdHeroAt(lv, 3, 2);
    seconds(3);
    f->Shake();
    EXPECT_FLOAT_EQ(f->shakeIntensity, 2);
    float largest = 0;
    int steps = 0;
    // The intensity starts at 2 and drops by 0.02 per physics step. The limit of 200 keeps the
    // loop from running forever if it never reaches zero.
    while (f->shakeIntensity > 0 && steps < 200) {
        frames(1);
        const eng::Vector3 d{camPos().x - f->originalPos.x, camPos().y - f->originalPos.y, camPos().z - f->originalPos.z};
        largest = std::max(largest, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        ++steps;
    }
    // 100 physics steps of 0.02 s run in 2 s of frames.
    EXPECT_NEAR(steps, 120, 2);
    // The lower limit proves that the camera shook at all; the upper one allows for float
    // rounding.
    EXPECT_GT(largest, 0.01f);
    EXPECT_LE(largest, 0.08f + 1e-5f);
    frames(2);
    EXPECT_FLOAT_EQ(f->shakeIntensity, 0);
    EXPECT_FLOAT_EQ(camPos().x, f->originalPos.x);
    EXPECT_FLOAT_EQ(camPos().y, f->originalPos.y);
    EXPECT_FLOAT_EQ(camPos().z, -10);
}

TEST_F(LevelCamera, ZoomsInWhenIdleAndOutOnInput) {
    Level lv(world());
    CameraFollow* f = makeCamera(100);
    frames(1);
    seconds(1.9);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5) << "two idle seconds after the start";
    seconds(1.1);
    // Zooming starts after two idle seconds at 0.4 units per second, so at three seconds the size
    // is 5 - 0.4 = 4.6.
    EXPECT_NEAR(cam->orthographicSize, 4.6f, 0.02f);
    EXPECT_TRUE(f->isZoomIn);
    seconds(2);
    EXPECT_LE(cam->orthographicSize, 4.2f);
    // The zoom ends on the first frame at or past 4.2, so it may overshoot by less than one
    // frame's step, 0.4 / 60. The same holds for 5 on the way out.
    EXPECT_GT(cam->orthographicSize, 4.2f - 0.4f / 60);
    EXPECT_FALSE(f->isZoomIn);

    lv.hero->isActive = true;
    frames(1);
    EXPECT_FLOAT_EQ(f->timeToZoom, 3);
    // Going back from 4.2 to 5 takes 0.8 / 0.4 = 2 seconds, so three are plenty.
    seconds(3);
    EXPECT_GE(cam->orthographicSize, 5);
    EXPECT_LT(cam->orthographicSize, 5 + 0.4f / 60);
    EXPECT_FALSE(f->isZoomOut);
    lv.hero->isActive = false;
    seconds(2.9);
    EXPECT_GE(cam->orthographicSize, 5) << "three idle seconds before zooming in again";
}

TEST_F(LevelCamera, ItemPanelScaleFollowsTheScreenShape) {
    struct Case {
        int w, h;
        float scale;
    };
    // Width divided by height is 0.56 for 1080x1920 and 0.46 for 1080x2340; only the narrower one
    // gets the smaller panel. The world is not rebuilt between cases, so the component must react
    // to a size that changes while it runs.
    const Case cases[] = {{1920, 1080, 1.3f}, {1024, 768, 1.3f}, {1080, 1920, 1.3f}, {1080, 2340, 1.0f}};
    Level lv(world());
    eng::Object* skills = Level::child(Level::child(lv.canvas, "Game Control", true), "Skills", true);
    world().CreateObject("Camera Size")->AddComponent<CameraSize>();
    for (const Case& c : cases) {
        eng::Screen::setSize(c.w, c.h, c.w, c.h);
        frames(1);
        EXPECT_FLOAT_EQ(skills->transform().localScale().x, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(skills->transform().localScale().y, c.scale);
        EXPECT_FLOAT_EQ(skills->transform().localScale().z, 1);
    }
}

}  // namespace
