#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Vector3.h"

namespace eng {

class WaypointPath;

// Walks its object along a WaypointPath. A walk request names two waypoints and an action: the
// object is put on `from` and walked waypoint by waypoint (forward or backward in list order) to
// `to` at `speed`, then the action runs once. A request while a walk runs is ignored; a request
// whose `from` and `to` are the same waypoint runs the action at once, inside the request.
// Walking runs in Update on scaled time, so a paused game holds the walker where it is.
class WaypointMover : public Component {
    ENG_COMPONENT(WaypointMover)
public:
    Ref<WaypointPath> path;
    float speed = 6;            // world units per second along the path
    float smoothing = 0.5f;     // 0: straight from waypoint to waypoint; 1: a round curve through them
    std::string speedParameter; // float parameter of this object's Animator given the walking speed; "" none
    std::string faceParameter;  // bool parameter of this object's Animator: true while walking left; "" none

    // False when the request is ignored (a walk is running, no path, or an index off the path).
    bool Walk(int from, int to, std::function<void()> finished);
    bool Walk(const Transform* from, const Transform* to, std::function<void()> finished);
    bool walking() const { return walking_; }
    // The waypoint the walk is heading for next, -1 when resting.
    int nextWaypoint() const;

    void Update() override;

    // Point of the path between waypoints a and b = a +- 1 at fraction u (0 at a, 1 at b): the
    // straight segment bent towards the curve through the neighbours by `smoothing`.
    Vector3 pointBetween(int a, int b, float u) const;
    // Length of that piece (sampled).
    float lengthBetween(int a, int b) const;

private:
    void place(const Vector3& at);
    void setAnimatorSpeed(float v);
    void face(float dx);

    std::vector<int> route_;
    size_t segment_ = 0;  // walking from route_[segment_] to route_[segment_ + 1]
    float along_ = 0;     // world units walked on that piece
    bool walking_ = false;
    std::function<void()> finished_;
};

}  // namespace eng
