/*
 * Moves the object between two points along a sagging arc, a fraction of the way per physics step.
 * Start fixes the two points; each FixedUpdate then adds incre to increment, places the object
 * from it, swaps the points on arrival and picks the next step's incre from the position reached.
 */
#include "objects/BridgeControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/math/Mathf.h"

namespace {
constexpr float kSamePointSqr = 1e-10f;

// Progress per step by horizontal distance to the nearer end: slow at the ends, fast mid-swing.
struct SpeedRow {
    float below;
    float incre;
};
constexpr SpeedRow kSpeedTable[] = {{0.25f, 0.003f}, {0.5f, 0.0045f}, {0.75f, 0.006f}, {1.0f, 0.007f},
                                    {1.25f, 0.008f}, {1.5f, 0.009f},  {1.75f, 0.01f},  {2.0f, 0.011f},
                                    {2.25f, 0.012f}, {2.5f, 0.013f}};
constexpr float kFastestIncre = 0.014f;
}  // namespace

float BridgeControl::SpeedFor(float d) {
    // The rows must stay in ascending order, since the first one above d wins: 0.6 passes 0.25 and
    // 0.5 and takes 0.006 from the 0.75 row, while exactly 2.5 matches none and gets 0.014.
    for (const SpeedRow& row : kSpeedTable)
        if (d < row.below) return row.incre;
    return kFastestIncre;
}

void BridgeControl::Start() {
    // Without markers it holds still where it was placed.
    const eng::Vector3 here = transform().position();
    startPoint = startPos ? startPos->transform().position() : here;
    endPoint = endPos ? endPos->transform().position() : here;
    if (incre == 0) incre = kDefaultIncre;
}

void BridgeControl::FixedUpdate() {
    increment += incre;
    const float t = eng::Mathf::Clamp01(increment);
    currentPoint = eng::Vector3::Lerp(startPoint, endPoint, t);
    // The sine is 0 at both ends and 1 at t = 0.5, so the midpoint gets the full height, -1.7 by
    // default.
    currentPoint.y += height * std::sin(t * eng::Mathf::PI);
    transform().setPosition(currentPoint);

    const eng::Vector3 at = transform().position();
    if ((at - endPoint).sqrMagnitude() < kSamePointSqr) {
        endPoint = startPoint;
        startPoint = at;
        increment = 0;
    }
    incre = SpeedFor(std::min(std::fabs(endPoint.x - at.x), std::fabs(startPoint.x - at.x)));
}

ENG_REGISTER(BridgeControl) {
    t.field("startPos", &BridgeControl::startPos);
    t.field("endPos", &BridgeControl::endPos);
    t.field("startPoint", &BridgeControl::startPoint);
    t.field("endPoint", &BridgeControl::endPoint);
    t.field("currentPoint", &BridgeControl::currentPoint);
    t.field("increment", &BridgeControl::increment);
    t.field("height", &BridgeControl::height);
    t.field("incre", &BridgeControl::incre);
}
