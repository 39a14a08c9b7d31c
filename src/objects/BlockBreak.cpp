/*
 * Carries out the stages of breaking a block on the component and references the caller passes in.
 * Fragments are copied ahead of time and remembered through the caller's own references, which the
 * burst reads back later. Templates, copies and forces are matched by index, so their order must
 * agree across the calls.
 */
#include "objects/BlockBreak.h"

#include "enemies/MushroomController.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr const char* kFragmentHolderName = "ChildQuestions";
constexpr float kOpenLift = 1.0f;
constexpr float kBurstGravityScale = 2.0f;
constexpr float kFragmentLifeSeconds = 1.0f;
constexpr float kBlockLifeSeconds = 0.3f;
constexpr float kMushroomTurnMargin = 0.5f;
// Pieces thrown left turn one way, pieces thrown right the other, so the burst tumbles.
constexpr float kFragmentSpinDegreesPerSecond = 540.0f;
}  // namespace

eng::Object* FindFragmentHolder(eng::Component& block) { return block.world().Find(kFragmentHolderName); }

void ParkFragments(eng::Component& block, eng::Object* holder, const FragmentTemplates& templates,
                   const FragmentCopies& copies) {
    const eng::Vector3 at = block.transform().position();
    for (size_t i = 0; i < templates.size(); ++i) {
        eng::Object* tpl = templates[i]->get();
        // An unset template is skipped without shifting the others, so each later fragment still
        // meets its own force.
        if (!tpl) continue;
        eng::Object* copy = block.world().Instantiate(*tpl, holder);
        copy->transform().setPosition(at);
        // Templates wait inactive inside the block's prefab; a parked fragment is live but still.
        copy->SetActive(true);
        // The array holds pointers to the caller's references, so this fills the caller's own
        // fields for BurstBlock to read.
        copies[i]->reset(copy);
    }
}

void OpenBlock(eng::Component& block) {
    block.transform().Translate(eng::Vector3{0, kOpenLift, 0}, eng::Space::World);
    if (auto* box = block.GetComponent<eng::BoxCollider2D>()) box->isTrigger = true;
}

void BurstBlock(eng::Component& block, eng::Object* visible, const FragmentCopies& copies, const FragmentForces& forces) {
    eng::World& world = block.world();
    for (size_t i = 0; i < copies.size(); ++i) {
        eng::Object* piece = copies[i]->get();
        // Empty when the template was unset or the copy is already gone; the remaining pieces
        // still fly.
        if (!piece) continue;
        if (auto* body = piece->GetComponent<eng::Rigidbody2D>()) {
            body->gravityScale = kBurstGravityScale;
            // A parked body may have gone to sleep, so it is woken before the push.
            body->WakeUp();
            body->AddForce(forces[i]);
            // A push of (-100, 400) spins at +540 degrees per second, about one and a half turns
            // in the piece's one-second life.
            body->setAngularVelocity(forces[i].x < 0 ? kFragmentSpinDegreesPerSecond : -kFragmentSpinDegreesPerSecond);
        }
        world.Destroy(piece, kFragmentLifeSeconds);
    }
    world.Destroy(visible);
    world.Destroy(&block.gameObject(), kBlockLifeSeconds);
}

void ShortenMushroomWalk(eng::Object* mushroom, float blockX) {
    if (!mushroom) return;
    auto* walker = mushroom->GetComponent<MushroomController>();
    if (!walker) return;
    const float x = mushroom->transform().position().x;
    // With the block at 10 and limits 5 to 14, a mushroom at 8 gets a new maximum of 9.5, and one
    // at 12 a new minimum of 10.5. A block outside the walk changes nothing, so limits only
    // tighten.
    if (x <= blockX && blockX < walker->MaxX()) {
        walker->SetMaxX(blockX - kMushroomTurnMargin);
        return;
    }
    if (x > blockX && blockX > walker->MinX()) walker->SetMinX(blockX + kMushroomTurnMargin);
}
