#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Vector3.h"

namespace eng {

// An ordered list of waypoints (point objects), counted from 0: the listed `points`, or, when the
// list is empty, the object's children in order. Positions are read live, so waypoints on a canvas
// follow its layout (laid out on the spot when asked before the canvas has drawn).
class WaypointPath : public Component {
    ENG_COMPONENT(WaypointPath)
public:
    std::vector<Ref<Object>> points;
    // The path is made of separate stretches of this many waypoints (0: one stretch); a curve
    // through the waypoints never bends towards the next stretch (the map's worlds).
    int runLength = 0;

    int count() const;
    // Waypoint i, or nullptr outside 0..count()-1 (or when that point is gone).
    Transform* point(int i) const;
    // World position of waypoint i (clamped into the path; the origin for an empty path).
    Vector3 position(int i) const;
    // Index of the waypoint whose transform is `t`, -1 when it is not on the path.
    int indexOf(const Transform* t) const;
    // Whether waypoints a and b lie on the same stretch (both on the path).
    bool sameRun(int a, int b) const;
};

}  // namespace eng
