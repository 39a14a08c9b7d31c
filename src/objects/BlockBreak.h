#pragma once
#include <array>

#include "platform/core/Lifetime.h"
#include "platform/math/Vector2.h"

namespace eng {
class Component;
class Object;
}  // namespace eng

// What question blocks and bricks share: four fragments parked at the block until it breaks, the
// burst that throws them apart, the opened block, and the shortened walk of a mushroom over it.

using FragmentTemplates = std::array<const eng::Ref<eng::Object>*, 4>;
using FragmentCopies = std::array<eng::Ref<eng::Object>*, 4>;
using FragmentForces = std::array<eng::Vector2, 4>;

// The scene object that holds every fragment copy of the level (null when the level has none).
eng::Object* FindFragmentHolder(eng::Component& block);

// Copies the four templates in order under holder, each at the block's position.
void ParkFragments(eng::Component& block, eng::Object* holder, const FragmentTemplates& templates,
                   const FragmentCopies& copies);

// The block is lifted one unit and its collider made a trigger, so nothing bumps it again.
void OpenBlock(eng::Component& block);

// Gravity and one push for each fragment; visible removed now, the fragments after a second and
// the block itself shortly after.
void BurstBlock(eng::Component& block, eng::Object* visible, const FragmentCopies& copies, const FragmentForces& forces);

// A mushroom walking over the block turns half a unit short of the gap it leaves. blockX is the
// block's x before it is lifted.
void ShortenMushroomWalk(eng::Object* mushroom, float blockX);
