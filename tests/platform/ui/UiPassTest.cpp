#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include <SDL2/SDL_image.h>

#include "UiTestSupport.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The world's renderer draws the canvases after the world, at whatever size it draws: a corner
// badge stays in its corner on the window and on a 4:3 screenshot.
TEST(UiPass, TheWorldRendererDrawsCanvasesOnTopAtTheTargetSize) {
    uitest::UiScene scene(960, 540);
    scene.camera->backgroundColor = {0, 0, 1, 1};
    eng::Object* badge = scene.element("Badge", nullptr, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    badge->AddComponent<eng::Image>()->color = {1, 0, 0, 1};

    eng::RenderDeviceOptions o;
    o.width = 960;
    o.height = 540;
    o.headless = true;
    auto device = eng::RenderDevice::create(o);
    ASSERT_TRUE(device);
    eng::Renderer& renderer = scene.world.system<eng::Renderer>();
    renderer.draw(*device);
    eng::Surface s = device->readPixels();
    // 100 reference px at half size: the top-right 50 x 50 px.
    EXPECT_EQ(s.pixel(960 - 25, 25), (eng::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(s.pixel(960 - 60, 25), (eng::Pixel{0, 0, 255, 255}));
    EXPECT_EQ(s.pixel(960 - 25, 60), (eng::Pixel{0, 0, 255, 255}));
    renderer.releaseDevice(*device);

    const std::string path = ::testing::TempDir() + "ui_pass_4x3-" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(eng::screenshot(scene.world, path, 640, 480));
    eng::Surface shot(IMG_Load(path.c_str()));
    ASSERT_TRUE(shot);
    // 480 / 1080 px per reference px: a 44 px badge in the top-right corner.
    EXPECT_EQ(shot.pixel(640 - 20, 20), (eng::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(shot.pixel(640 - 50, 20), (eng::Pixel{0, 0, 255, 255}));
    EXPECT_EQ(shot.pixel(20, 20), (eng::Pixel{0, 0, 255, 255}));
    // The badge's Transform is where the screen (not the screenshot) shows it.
    const eng::Vector2 onScreen = scene.camera->view().worldToScreen(badge->transform().position());
    EXPECT_NEAR(onScreen.x, 960, 0.01f);
    EXPECT_NEAR(onScreen.y, 0, 0.01f);

    // Back on the window device the badge is still right (nothing kept from the screenshot's device).
    renderer.draw(*device);
    s = device->readPixels();
    EXPECT_EQ(s.pixel(960 - 25, 25), (eng::Pixel{255, 0, 0, 255}));
    renderer.releaseDevice(*device);
}

}  // namespace
