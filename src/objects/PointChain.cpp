/*
 * Moves an object along a list of points by time. Begin must run before Step, as it sets the start
 * time and the first leg. State is passed by value but holds references, so what both write lands
 * in the caller's fields.
 */
#include "objects/PointChain.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace PointChain {

namespace {
bool pointAt(const State& s, int index, eng::Vector3& out) {
    if (index < 0 || index >= static_cast<int>(s.listPoint.size())) return false;
    const eng::Object* p = s.listPoint[static_cast<size_t>(index)].get();
    if (!p) return false;
    out = p->transform().position();
    return true;
}
}  // namespace

void Begin(State s, const eng::Transform& self) {
    s.startPoint = self.position();
    s.indexPoint = 0;
    if (!pointAt(s, 0, s.endPoint)) s.endPoint = s.startPoint;
    s.startTime = eng::Time::time();
}

void Step(State s, eng::Transform& self) {
    const float now = eng::Time::time();
    // With the default 1.5 seconds, 0.75 seconds into a leg gives t = 0.5; a duration of 0 or less
    // jumps straight to the end.
    const float t = s.duration > 0 ? (now - s.startTime) / s.duration : 1.0f;
    s.currentPoint = eng::Vector3::Lerp(s.startPoint, s.endPoint, t);
    self.setPosition(s.currentPoint);
    if ((self.position() - s.endPoint).sqrMagnitude() >= kArrivedSqr) return;
    const int last = static_cast<int>(s.listPoint.size()) - 1;
    // With one point (or none) there is nowhere to turn to: the object rests where it arrived.
    if (last < 1) return;
    if (s.indexPoint == 0) s.direction = 1;
    if (s.indexPoint == last) s.direction = -1;
    s.startTime = now;
    s.startPoint = s.endPoint;
    s.indexPoint += s.direction;
    // A missing point makes a leg of zero length, so the next step arrives at once and moves on.
    if (!pointAt(s, s.indexPoint, s.endPoint)) s.endPoint = s.startPoint;
}

}  // namespace PointChain
