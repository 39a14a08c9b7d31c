/*
 * Breaks a brick when the player bumps it or a bullet enters its trigger. Start parks the four
 * fragments so that breaking only has to push them; DestroyBrick then runs sound, mushroom,
 * opening and burst in turn. Contacts and the registered method share that one path, and its flag
 * lets it run once.
 */
#include "objects/BrickController.h"

#include "objects/BlockBreak.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "play/AudioController.h"

namespace {
// Entries belong to child1 to child4 in order: two high throws, then two low ones, alternating
// left and right. The sign of x also picks the spin in BurstBlock.
const FragmentForces kBurst{{{-100, 400}, {100, 400}, {-100, 150}, {100, 150}}};
}  // namespace

void BrickController::Start() {
    listChilds = FindFragmentHolder(*this);
    ParkFragments(*this, listChilds.get(), {&fragment1, &fragment2, &fragment3, &fragment4},
                  {&child1, &child2, &child3, &child4});
}

void BrickController::DestroyBrick() {
    // A bump and a bullet in the same step break it once.
    if (broken_) return;
    // Set before anything else, because the block's object stays for another 0.3 seconds after the
    // burst and can still receive contacts.
    broken_ = true;
    if (AudioController* a = AudioController::instance) a->BrickBreak();
    KillMushroom();
    OpenBlock(*this);
    // Only the visible brick goes at once; this component's own object is removed with a delay.
    BurstBlock(*this, brick.get(), {&child1, &child2, &child3, &child4}, kBurst);
}

void BrickController::KillMushroom() { ShortenMushroomWalk(musMonster.get(), transform().position().x); }

void BrickController::OnCollisionEnter2D(eng::Collision2D& collision) {
    // The other object may be null here, so it is tested before its tag is read.
    if (collision.gameObject && collision.gameObject->CompareTag("Player")) DestroyBrick();
}

void BrickController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.gameObject().CompareTag("Bullet")) DestroyBrick();
}

ENG_REGISTER(BrickController) {
    t.field("fragment1", &BrickController::fragment1);
    t.field("fragment2", &BrickController::fragment2);
    t.field("fragment3", &BrickController::fragment3);
    t.field("fragment4", &BrickController::fragment4);
    t.field("child1", &BrickController::child1);
    t.field("child2", &BrickController::child2);
    t.field("child3", &BrickController::child3);
    t.field("child4", &BrickController::child4);
    t.field("listChilds", &BrickController::listChilds);
    t.field("brick", &BrickController::brick);
    t.field("musMonster", &BrickController::musMonster);
    t.method("DestroyBrick", &BrickController::DestroyBrick);
    t.method("KillMushroom", &BrickController::KillMushroom);
}
