#pragma once
#include "platform/core/Color.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Vector3.h"

namespace eng {
class Component;
class LineRenderer;
class Object;
}  // namespace eng

// The rope drawn from an anchor to a hanging object (axes, spring joints, plain rope lines).
namespace RopeLine {

constexpr float kWidth = 0.05f;             // world units, both ends
constexpr float kEndLift = 0.2f;            // the rope ends this far above the hanging object's position
constexpr const char* kTag = "Line";
constexpr const char* kSortingLayer = "Ground";

// Makes the child "Line" (tag "Line") of owner with a two-point world-space line in colour mat,
// and sorts every object tagged "Line" into the "Ground" layer at order 0: the line made last
// decides for all of them.
eng::LineRenderer* Make(eng::Component& owner, const eng::Color& mat);

// The line stretched from the anchor's position to just above the owner's own position.
void Stretch(eng::LineRenderer& line, const eng::Ref<eng::Object>& posLine, const eng::Vector3& hanging);

}  // namespace RopeLine
