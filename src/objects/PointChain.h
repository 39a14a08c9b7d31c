#pragma once
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/math/Vector3.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

// An object walking a chain of points back and forth, one leg per `duration` seconds whatever
// the leg's length (rope chains and spring joints share it).
namespace PointChain {

constexpr float kDefaultDurationSeconds = 1.5f;
constexpr float kArrivedSqr = 1e-10f;  // squared distance at which a leg is done

struct State {
    std::vector<eng::Ref<eng::Object>>& listPoint;
    eng::Vector3& startPoint;
    eng::Vector3& endPoint;
    eng::Vector3& currentPoint;
    int& indexPoint;
    float& startTime;
    float& duration;
    int& direction;
};

// At creation: the first leg runs from where the object stands to point 0.
void Begin(State s, const eng::Transform& self);
// One physics step: place the object along its leg; on arrival turn to the next point, bouncing
// at both ends of the list. A chain of fewer than two points stops at its point.
void Step(State s, eng::Transform& self);

}  // namespace PointChain
