#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera2D.h"

namespace eng {

class World;

// Orthographic 2D camera on an object: it looks at the object's x, y. The visible height is
// 2 * orthographicSize world units; the width follows the screen's aspect, so a 4:3 screen sees
// less to the sides than a 16:9 one at the same size. Screen points are drawable pixels, origin
// top-left, y down (the same space as Screen::windowToPixels of a pointer).
class Camera : public Component {
    ENG_COMPONENT(Camera)
public:
    // Data range of orthographicSize: below it sprites would rasterise at unbounded pixel sizes.
    static constexpr float kMinOrthographicSize = 0.5f, kMaxOrthographicSize = 1000.0f;
    float orthographicSize = 5.0f;                 // half the visible height, world units (> 0)
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1}; // what the frame is cleared to

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera on an active object, in creation order; nullptr if none.
    static Camera* main();
    static Camera* main(World& world);

    // The view onto a viewport of w x h pixels (Screen's size by default).
    Camera2D view() const;
    Camera2D view(int widthPx, int heightPx) const;
    // World point -> screen pixels; z is the point's distance in front of the camera (world z - camera z).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Screen pixels -> world point; z of the result is the camera's z + screen.z.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The world rectangle the screen shows.
    WorldRect visibleRect() const;
    // Screen width / height.
    float aspect() const;
};

}  // namespace eng
