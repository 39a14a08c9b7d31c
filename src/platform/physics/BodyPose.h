#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {

// Maps a collider's local plane coordinates into its body's frame: p' = (a b; c d) p + (tx, ty).
struct ShapeBasis {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    friend bool operator==(const ShapeBasis&, const ShapeBasis&) = default;
};

// What a body's transform held when it was last matched to the body, so a step teleports only
// bodies whose transforms code has moved since.
struct BodyPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    // The turn about x and y, kept when the body's angle is written back.
    float eulerX = 0, eulerY = 0;
    // That turn projected onto the plane: identity, or a mirror for a half turn about x or y.
    float flip[4] = {1, 0, 0, 1};
    // -1 when mirrored: a turn about z then shows the other way round on screen.
    float angleSign = 1;
    // The body pose last read from or written to the transform.
    float bodyX = 0, bodyY = 0, bodyAngle = 0;
};

}  // namespace eng
