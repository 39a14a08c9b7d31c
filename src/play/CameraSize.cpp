/*
 * Reapplies the frame rate and looks the item panel up by path on every frame, so a newly loaded
 * panel or a changed screen shape is picked up without an event.
 */
#include "play/CameraSize.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"

ENG_REGISTER(CameraSize) {}

float CameraSize::ScreenRatio() {
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    if (w <= 0) return 0;
    return std::round(h / w * 100.0f) / 100.0f;
}

void CameraSize::Update() {
    eng::Application::setTargetFrameRate(kTargetFrameRate);
    eng::Object* canvas = world().Find("Control Canvas");
    eng::Object* skills = canvas ? canvas->Find("Game Control/Skills") : nullptr;
    if (!skills) return;
    // A 1920 x 1080 screen gives 0.56 and scale 1.3, while 1080 x 2400 gives 2.22 and scale 1.
    const float s = ScreenRatio() <= kWideRatio ? kWideScale : 1.0f;
    skills->transform().setLocalScale({s, s, 1});
}
