#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace uitest {

// A world with a main camera at the origin (size 5), one canvas "Control Canvas" and a screen of
// the given size.
struct UiScene {
    eng::World world;
    eng::Object* cameraObject = nullptr;
    eng::Camera* camera = nullptr;
    eng::Object* canvasObject = nullptr;
    eng::Canvas* canvas = nullptr;

    UiScene(int screenW, int screenH) {
        eng::Screen::setSize(screenW, screenH, screenW, screenH);
        cameraObject = world.CreateObject("Main Camera");
        camera = cameraObject->AddComponent<eng::Camera>();
        canvasObject = world.CreateObject("Control Canvas");
        canvas = canvasObject->AddComponent<eng::Canvas>();
    }

    eng::UiSystem& ui() { return world.system<eng::UiSystem>(); }

    // A UI element: anchors, pivot, anchored position and size in reference pixels.
    eng::Object* element(const std::string& name, eng::Object* parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
                         eng::Vector2 pivot, eng::Vector2 pos, eng::Vector2 size) {
        eng::Object* o = world.CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }
    // An element centred on the canvas centre + pos.
    eng::Object* centred(const std::string& name, eng::Object* parent, eng::Vector2 pos, eng::Vector2 size) {
        return element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    }
};

// A headless software device with its texture cache and a draw list.
struct Headless {
    std::unique_ptr<eng::RenderDevice> device;
    std::unique_ptr<eng::TextureCache> textures;
    eng::DrawList list;

    Headless(int w, int h) {
        eng::RenderDeviceOptions o;
        o.width = w;
        o.height = h;
        o.headless = true;
        device = eng::RenderDevice::create(o);
        if (device) textures = std::make_unique<eng::TextureCache>(*device);
    }
    ~Headless() { textures.reset(); }

    // Clears to clear, draws the world's UI and returns the frame's pixels.
    eng::Surface frame(eng::UiSystem& ui, eng::Color clear = eng::Color::black()) {
        device->beginFrame(clear);
        ui.draw(list, *device, *textures);
        list.flush(*device);
        device->present();
        return device->readPixels();
    }
};

inline eng::Pointer pointer(int id, float x, float y, bool down, bool pressed, bool released, bool cancelled = false) {
    eng::Pointer p;
    p.id = id;
    p.x = x;
    p.y = y;
    p.down = down;
    p.pressedThisFrame = pressed;
    p.releasedThisFrame = released;
    p.cancelled = cancelled;
    return p;
}

}  // namespace uitest
