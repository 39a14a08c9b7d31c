/*
 * Walks an object along a path segment by segment. Walk checks a request, puts the object on the
 * first waypoint and lists the indices to visit. Update then spends each frame's distance on that
 * list, measuring segments with lengthBetween and turning distance into a point with pointBetween.
 * walking_ guards the shared state: route_, segment_ and along_ describe a walk only while it is
 * set.
 */
#include "platform/path/WaypointMover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/path/WaypointPath.h"
#include "platform/render/Animator.h"
#include "platform/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(WaypointMover) {
    t.field("path", &WaypointMover::path);
    t.field("speed", &WaypointMover::speed);
    t.field("smoothing", &WaypointMover::smoothing);
    t.field("speedParameter", &WaypointMover::speedParameter);
    t.field("faceParameter", &WaypointMover::faceParameter);
    t.property("walking", &WaypointMover::walking);
}

namespace {

constexpr int kLengthSamples = 12;

Vector3 lerp(const Vector3& a, const Vector3& b, float u) {
    return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u};
}

// Centripetal-free uniform Catmull-Rom: passes through p1 at u = 0 and p2 at u = 1.
Vector3 catmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    auto f = [&](float a, float b, float c, float d) {
        // With values 0, 0, 1, 2 (first neighbour missing, so repeated) u = 0.5 gives 0.4375, a
        // little short of the straight midpoint.
        return 0.5f * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (-a + 3 * b - 3 * c + d) * u3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y), f(p0.z, p1.z, p2.z, p3.z)};
}

float distance(const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

bool WaypointMover::Walk(int from, int to, std::function<void()> finished) {
    if (walking_) return false;
    // Without a path n is 0, so the range check below turns down every index.
    const int n = path ? path->count() : 0;
    if (from < 0 || from >= n || to < 0 || to >= n) {
        log::warn(gameObject().path(), ": WaypointMover: walk ", from, " -> ", to, " is off its path of ", n,
                  " waypoints");
        return false;
    }
    place(path->position(from));
    if (from == to) {
        // walking_ is still false here, so the action may itself start a walk.
        if (finished) finished();
        return true;
    }
    route_.clear();
    const int step = to > from ? 1 : -1;
    // Both ends are included: 2 to 5 lists 2, 3, 4, 5 and 5 to 2 lists 5, 4, 3, 2. As from and to
    // differ, there are at least two entries and route_[segment_ + 1] exists.
    for (int i = from; i != to + step; i += step) route_.push_back(i);
    segment_ = 0;
    along_ = 0;
    walking_ = true;
    finished_ = std::move(finished);
    return true;
}

bool WaypointMover::Walk(const Transform* from, const Transform* to, std::function<void()> finished) {
    if (walking_ || !path) return false;
    // indexOf gives -1 for a transform that is not on the path, which the index overload logs and
    // refuses.
    return Walk(path->indexOf(from), path->indexOf(to), std::move(finished));
}

int WaypointMover::nextWaypoint() const { return walking_ ? route_[segment_ + 1] : -1; }

Vector3 WaypointMover::pointBetween(int a, int b, float u) const {
    // The same curve whichever way it is walked: always computed from the lower index up.
    const int lo = std::min(a, b), hi = std::max(a, b);
    // Walking from 3 to 2 at u = 0.25 reads the curve from 2 to 3 at v = 0.75.
    const float v = a < b ? u : 1 - u;
    const Vector3 p1 = path->position(lo), p2 = path->position(hi);
    const Vector3 straight = lerp(p1, p2, v);
    const float k = std::clamp(smoothing, 0.0f, 1.0f);
    if (k <= 0) return straight;
    // At the end of a stretch the end waypoint stands in for its missing neighbour.
    const Vector3 p0 = path->sameRun(lo - 1, lo) ? path->position(lo - 1) : p1;
    const Vector3 p3 = path->sameRun(hi, hi + 1) ? path->position(hi + 1) : p2;
    const Vector3 curve = catmullRom(p0, p1, p2, p3, v);
    return lerp(straight, curve, k);
}

float WaypointMover::lengthBetween(int a, int b) const {
    float len = 0;
    Vector3 last = pointBetween(a, b, 0);
    // Sums straight chords between samples, so a bent piece measures slightly under its true
    // length.
    for (int i = 1; i <= kLengthSamples; ++i) {
        const Vector3 p = pointBetween(a, b, static_cast<float>(i) / kLengthSamples);
        len += distance(last, p);
        last = p;
    }
    return len;
}

void WaypointMover::Update() {
    if (!walking_) return;
    if (!path) {
        walking_ = false;
        return;
    }
    // A negative speed counts as zero and holds the walker in place.
    float left = std::max(0.0f, speed) * Time::deltaTime();
    if (left <= 0) return;
    // One frame may cross several segments: with lengths 2 and 3, along_ at 1.5 and 1 unit left,
    // 0.5 finishes the first and 0.5 goes into the second.
    while (true) {
        const int a = route_[segment_], b = route_[segment_ + 1];
        const float len = lengthBetween(a, b);
        if (along_ + left < len) {
            along_ += left;
            const Vector3 was = transform().position();
            // len is above zero here because it exceeds along_ + left; zero-length segments are
            // skipped below.
            place(pointBetween(a, b, along_ / len));
            face(transform().position().x - was.x);
            setAnimatorSpeed(speed);
            return;
        }
        left -= len - along_;
        along_ = 0;
        ++segment_;
        if (segment_ + 1 >= route_.size()) break;
    }
    // Arrived: exactly on the last waypoint, at rest before the action runs (it may walk again).
    place(path->position(route_.back()));
    walking_ = false;
    setAnimatorSpeed(0);
    // Moved to a local first, since a walk started by the action stores its own function in
    // finished_.
    std::function<void()> done = std::move(finished_);
    finished_ = nullptr;
    if (done) done();
}

void WaypointMover::place(const Vector3& at) {
    // An element on a canvas is laid out first, so the move is one the layout keeps.
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->worldPosition();
    Transform& tf = transform();
    const Vector3 was = tf.position();
    // Only x and y follow the path; the object keeps its own z.
    tf.setPosition({at.x, at.y, was.z});
}

void WaypointMover::face(float dx) {
    // Small sideways steps (a climb straight up) keep the last facing.
    constexpr float kTurnStep = 1e-4f;
    if (faceParameter.empty() || std::fabs(dx) < kTurnStep) return;
    if (Animator* anim = gameObject().GetComponent<Animator>()) anim->SetBool(faceParameter, dx < 0);
}

void WaypointMover::setAnimatorSpeed(float v) {
    if (speedParameter.empty()) return;
    if (Animator* anim = gameObject().GetComponent<Animator>()) anim->SetFloat(speedParameter, v);
}

}  // namespace eng
