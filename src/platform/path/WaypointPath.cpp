/*
 * Resolves waypoint indices to transforms and world positions, from the points list or, when that
 * is empty, from the object's children. count picks the source and sets the bounds, point looks up
 * one entry, and position and indexOf build on both. Nothing is cached, so changes show on the
 * next call.
 */
#include "platform/path/WaypointPath.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(WaypointPath) {
    t.field("points", &WaypointPath::points);
    t.field("runLength", &WaypointPath::runLength);
}

int WaypointPath::count() const {
    if (!points.empty()) return static_cast<int>(points.size());
    return static_cast<int>(gameObject().children().size());
}

Transform* WaypointPath::point(int i) const {
    if (i < 0 || i >= count()) return nullptr;
    if (!points.empty()) {
        const Ref<Object>& o = points[static_cast<size_t>(i)];
        return o ? &o->transform() : nullptr;
    }
    Object* c = gameObject().child(static_cast<size_t>(i));
    return c ? &c->transform() : nullptr;
}

Vector3 WaypointPath::position(int i) const {
    const int n = count();
    if (n == 0) return {};
    // With 4 waypoints, -1 reads waypoint 0 and 9 reads waypoint 3.
    Transform* t = point(std::clamp(i, 0, n - 1));
    if (!t) return {};
    // A waypoint on a canvas is where the layout puts it now, also before the first drawn frame.
    if (auto* rt = t->gameObject().GetComponent<RectTransform>()) return rt->worldPosition();
    return t->position();
}

int WaypointPath::indexOf(const Transform* t) const {
    if (!t) return -1;
    for (int i = 0, n = count(); i < n; ++i)
        if (point(i) == t) return i;
    return -1;
}

bool WaypointPath::sameRun(int a, int b) const {
    const int n = count();
    // Negative indices must go first: with runLength 5, -1 / 5 truncates to 0 and would match the
    // first stretch.
    if (a < 0 || b < 0 || a >= n || b >= n) return false;
    return runLength <= 0 || a / runLength == b / runLength;
}

}  // namespace eng
