/*
 * Keeps a Camera registered with its world's Renderer while enabled, and converts between world
 * and screen points. The conversions and visibleRect build a new Camera2D on each call, so a
 * changed transform, orthographicSize or screen size counts from the next call.
 */
#include "platform/render/Camera.h"

#include "platform/core/World.h"
#include "platform/render/EnabledField.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace eng {

ENG_REGISTER(Camera) {
    t.field("orthographicSize", &Camera::orthographicSize, Camera::kMinOrthographicSize, Camera::kMaxOrthographicSize);
    t.field("backgroundColor", &Camera::backgroundColor);
    addEnabledField("Camera");
}

void Camera::OnEnable() { world().system<Renderer>().add(this); }

void Camera::OnDisable() {
    // With no Renderer in the world there is nothing to leave, so null is skipped.
    if (auto* r = world().findSystem<Renderer>()) r->remove(this);
}

Camera* Camera::main() { return main(World::current()); }

Camera* Camera::main(World& world) {
    auto* r = world.findSystem<Renderer>();
    return r ? r->mainCamera() : nullptr;
}

Camera2D Camera::view() const { return view(Screen::width(), Screen::height()); }

Camera2D Camera::view(int widthPx, int heightPx) const {
    Camera2D v;
    v.setViewport(widthPx, heightPx);
    v.setOrthographicSize(orthographicSize);
    // Position z and rotation don't affect the view.
    const Vector3 p = transform().position();
    v.setPosition({p.x, p.y});
    return v;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector2 s = view().worldToScreen({world.x, world.y});
    // With the camera at z -10, a point at z 0 gives 10; ScreenToWorldPoint adds -10 back and
    // returns 0.
    return {s.x, s.y, world.z - transform().position().z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 w = view().screenToWorld({screen.x, screen.y});
    return {w.x, w.y, transform().position().z + screen.z};
}

WorldRect Camera::visibleRect() const { return view().visibleRect(); }

float Camera::aspect() const { return Screen::aspect(); }

}  // namespace eng
