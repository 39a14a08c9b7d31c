/*
 * Shared scaffolding for drawing tests: it renders a small world without a window and lets a test
 * compare single pixels with expected colours. A Scene owns the world, a camera and a headless
 * device; sprite() puts objects in front of the camera, frame() draws, presents and reads back,
 * and at() maps a world point to a pixel of that surface. at() uses the view of the scene's
 * renderer, so a frame has to be drawn before it is asked.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace rendertest {

// Folder holding art/sprites.json with the test sprites (quadrants: red, green / blue, yellow).
inline std::string fixtureRoot() {
    // In a header __FILE__ names the header itself, so including tests in other folders get the
    // same folder.
    std::string f = __FILE__;
    return f.substr(0, f.find_last_of('/')) + "/fixtures";
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so a capture has to stay where it was constructed.
        eng::log::setSink([this](eng::log::Level, std::string_view text) { lines.emplace_back(text); });
    }
    // Clears the sink instead of putting an earlier one back, so captures do not nest.
    ~LogCapture() { eng::log::setSink(nullptr); }
    int count(std::string_view containing) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(containing) != std::string::npos;
        }));
    }
    std::vector<std::string> lines;
};

struct Rgb {
    int r, g, b;
};
inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

// The tolerance applies per channel: with 3, a red of 252 passes for 255 and 251 fails.
inline ::testing::AssertionResult near(eng::Pixel p, Rgb want, int tolerance = 3) {
    if (std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ") wanted ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

// A world with a camera at the origin (orthographic size 5, black background) drawn headless.
class Scene {
public:
    explicit Scene(int w = 320, int h = 180) {
        eng::RenderAssets::setRoot(fixtureRoot());
        eng::RenderDeviceOptions o;
        o.width = w;
        o.height = h;
        o.headless = true;
        device = eng::RenderDevice::create(o);
        cameraObject = world.CreateObject("Main Camera");
        camera = cameraObject->AddComponent<eng::Camera>();
        camera->backgroundColor = eng::Color::black();
    }
    ~Scene() {
        // Members are destroyed in reverse order, so the device goes before the world and the
        // renderer in it. The renderer therefore has to let go of the device here.
        if (auto* r = world.findSystem<eng::Renderer>()) r->releaseDevice(*device);
    }

    eng::SpriteRenderer* sprite(const std::string& name, eng::Vector3 pos, const std::string& spriteName = "quadrants") {
        eng::Object* o = world.CreateObject(name);
        o->transform().setPosition(pos);
        auto* s = o->AddComponent<eng::SpriteRenderer>();
        s->sprite = spriteName;
        return s;
    }
    eng::Renderer& renderer() { return world.system<eng::Renderer>(); }
    // Draws one frame and reads it back.
    eng::Surface frame() {
        stats = renderer().draw(*device);
        device->present();
        return device->readPixels();
    }
    // The pixel showing a world point in the last frame.
    eng::Pixel at(const eng::Surface& s, eng::Vector2 world) const {
        const eng::Vector2 p = renderer_view().worldToScreen(world);
        return s.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    const eng::Camera2D& renderer_view() const { return world.findSystem<eng::Renderer>()->view(); }

    eng::World world;
    std::unique_ptr<eng::RenderDevice> device;
    eng::Object* cameraObject = nullptr;
    eng::Camera* camera = nullptr;
    eng::DrawStats stats;
};

}  // namespace rendertest
