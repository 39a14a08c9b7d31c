/*
 * Breaks a question block on the hero's first bump and throws out one item. Start prepares the
 * fragments that the later burst needs. OnCollisionEnter2D then does the rest in one go: sound,
 * item, mushroom, opening the block and bursting it, with broken_ keeping all this to a single
 * time.
 */
#include "objects/QuestionController.h"

#include "objects/BlockBreak.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/AudioController.h"

namespace {
constexpr float kItemPopForce = 100.0f;
constexpr float kItemGravityScale = 2.0f;
// Two mirrored left and right pairs: the first pair gets 300 vertically, the second 150.
const FragmentForces kBurst{{{-100, 300}, {100, 300}, {-100, 150}, {100, 150}}};
}  // namespace

void QuestionController::Start() {
    listChilds = FindFragmentHolder(*this);
    ParkFragments(*this, listChilds.get(), {&fragment1, &fragment2, &fragment3, &fragment4},
                  {&child1, &child2, &child3, &child4});
}

eng::Object* QuestionController::GenItem() {
    // The draw is made whatever the block's name, so the random source advances the same way.
    const int r = eng::Random::Range(0, 2);
    const std::string& name = gameObject().name();
    eng::Object* tpl = nullptr;
    // Names must match exactly: "DestroyQuestion_Heart" gives the heart, but the same name with a
    // suffix falls through to the random coin or bullet.
    if (name == kBootBlockName) tpl = bootItem.get();
    else if (name == kMagnetBlockName) tpl = magnetItem.get();
    else if (name == kHeartBlockName) tpl = heartItem.get();
    else tpl = r == 1 ? coinItem.get() : bulletItem.get();
    // A named block whose template is missing does not fall back to a coin or bullet. The caller
    // ignores the null, so the block still breaks.
    if (!tpl) return nullptr;

    eng::Object* item = world().Instantiate(*tpl, nullptr);
    item->transform().setPosition(transform().position());
    // The copy is switched on explicitly, so the template itself may be kept inactive.
    item->SetActive(true);
    // It pops up, falls, and its trigger settles it on the first solid thing it touches.
    auto* body = item->AddComponent<eng::Rigidbody2D>();
    body->freezeRotation = true;
    body->gravityScale = kItemGravityScale;
    if (auto* box = item->GetComponent<eng::BoxCollider2D>()) box->isTrigger = true;
    body->AddForce(eng::Vector2{0, kItemPopForce});
    return item;
}

void QuestionController::KillMushroom() { ShortenMushroomWalk(musMonster.get(), transform().position().x); }

void QuestionController::OnCollisionEnter2D(eng::Collision2D& collision) {
    // Only the hero in its normal state breaks it; a hurt hero ("Bleed") just bumps.
    if (broken_ || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    // Set before anything else, so that another contact cannot throw out a second item.
    broken_ = true;
    if (AudioController* a = AudioController::instance) a->QuestionBreak();
    GenItem();
    KillMushroom();
    OpenBlock(*this);
    BurstBlock(*this, question.get(), {&child1, &child2, &child3, &child4}, kBurst);
}

ENG_REGISTER(QuestionController) {
    t.field("fragment1", &QuestionController::fragment1);
    t.field("fragment2", &QuestionController::fragment2);
    t.field("fragment3", &QuestionController::fragment3);
    t.field("fragment4", &QuestionController::fragment4);
    t.field("child1", &QuestionController::child1);
    t.field("child2", &QuestionController::child2);
    t.field("child3", &QuestionController::child3);
    t.field("child4", &QuestionController::child4);
    t.field("listChilds", &QuestionController::listChilds);
    t.field("question", &QuestionController::question);
    t.field("musMonster", &QuestionController::musMonster);
    t.field("coinItem", &QuestionController::coinItem);
    t.field("bulletItem", &QuestionController::bulletItem);
    t.field("bootItem", &QuestionController::bootItem);
    t.field("magnetItem", &QuestionController::magnetItem);
    t.field("heartItem", &QuestionController::heartItem);
    t.method("KillMushroom", &QuestionController::KillMushroom);
}
