/*
 * Moves an enemy up and down between two heights, draws the thread it hangs on and handles its
 * contacts and death. Update makes the thread if it is missing, refreshes its ends and runs the
 * stomp rule while alive, then clamps the height, climbs and checks the bounds. Reaching a bound
 * clears isMove, and TimeDelay sets it again after the rest. Stomps and contacts are both handed
 * Die, which lifts the lower bound so the body can fall.
 */
#include "enemies/SpiderMonsterController.h"

#include <limits>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "play/AudioController.h"
#include "player/PlayerController.h"

// kOwnDeath goes with Die below, which runs its own sequence instead of StandardDeath.
const ContactRow SpiderMonsterController::kContacts = ContactRow::of("SpiderMonsterController")
                                                          .stompedBy(Stomp::middleRay)
                                                          .shotBy(Shot::standard)
                                                          .heroSolid(HeroHit::side().fixed(1))
                                                          .dies(kOwnDeath);

ENG_REGISTER(SpiderMonsterController) {
    t.field("isDie", &SpiderMonsterController::isDie);
    t.field("isMove", &SpiderMonsterController::isMove);
    t.field("isRaycast", &SpiderMonsterController::isRaycast);
    t.field("minY", &SpiderMonsterController::minY);
    t.field("maxY", &SpiderMonsterController::maxY);
    t.field("directionY", &SpiderMonsterController::directionY);
    t.field("player", &SpiderMonsterController::player);
    t.field("myAnimator", &SpiderMonsterController::myAnimator);
    t.field("playerLayer", &SpiderMonsterController::playerLayer);
    t.field("myCollider", &SpiderMonsterController::myCollider);
    t.field("mat", &SpiderMonsterController::mat);
    t.field("lineRenderer", &SpiderMonsterController::lineRenderer);
    t.field("posLine", &SpiderMonsterController::posLine);
    t.method("Die", &SpiderMonsterController::Die);
    t.method("TimeDelay", &SpiderMonsterController::TimeDelay);
}

void SpiderMonsterController::Start() {
    player = world().FindObjectOfType<PlayerController>();
    myAnimator = GetComponent<eng::Animator>();
    myCollider = GetComponent<eng::BoxCollider2D>();
}

void SpiderMonsterController::createLine() {
    eng::Object* line = world().CreateObject("Line", &gameObject());
    // Tag and renderer must be in place before the loop below, which finds threads by this tag and
    // skips objects without a renderer.
    line->setTag("Line");
    auto* lr = line->AddComponent<eng::LineRenderer>();
    // Every thread there is goes to the top sorting layer, the new one and all made before it.
    for (eng::Object* o : world().FindGameObjectsWithTag("Line"))
        if (auto* other = o->GetComponent<eng::LineRenderer>()) other->sortingLayerName = "Control";
    lr->color = mat;
    lr->SetPositionCount(2);
    lr->SetWidth(kThreadWidth, kThreadWidth);
    // Update writes both ends as world positions, so the line must not apply its parent's movement
    // to them.
    lr->useWorldSpace = true;
    lineRenderer = lr;
}

void SpiderMonsterController::Update() {
    if (!lineRenderer) createLine();
    if (!isDie) {
        if (eng::LineRenderer* lr = lineRenderer.get()) {
            // Without an anchor the upper end keeps its last position and only the spider's end is
            // updated.
            if (eng::Object* anchor = posLine.get()) lr->SetPosition(0, anchor->transform().position());
            lr->SetPosition(1, transform().position() + eng::Vector3{0, kThreadBelowTop, 0});
        }
        StompRule(kContacts, transform(), playerLayer, player.get(), isRaycast, isDie, [this] { Die(); });
    }
    eng::Vector3 p = transform().position();
    // Clamping before the move lets a step overshoot for one frame: at 0.02 s a frame the step is
    // 0.1, so from 3.95 with maxY 4 it reaches 4.05 and is set back to 4 on the next Update.
    p.y = eng::Mathf::Clamp(p.y, minY, maxY);
    transform().setPosition(p);
    if (!isDie && isMove)
        transform().Translate(eng::Vector3{0, eng::Time::deltaTime() * kClimbSpeed * static_cast<float>(directionY), 0});
    // Repeats every frame spent on a bound (the clamp holds it there), each time flipping the
    // direction and asking for a resume; what leaves the bound is the first step inwards after one.
    const float y = transform().position().y;
    if (y >= maxY || y <= minY) {
        isMove = false;
        directionY = -directionY;
        // Invoke finds TimeDelay by its name, so the string must match the registration above.
        Invoke("TimeDelay", kRestSeconds);
    }
}

void SpiderMonsterController::TimeDelay() { isMove = true; }

EnemyContext SpiderMonsterController::context() {
    return {.enemy = transform(), .hero = player.get(), .isDie = isDie, .ownCollider = myCollider.get(),
            .die = [this] { Die(); }};
}

void SpiderMonsterController::OnCollisionEnter2D(eng::Collision2D& c) {
    EnemyContact(kContacts, context(), *c.gameObject, false);
}

void SpiderMonsterController::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(kContacts, context(), other.gameObject(), true);
}

void SpiderMonsterController::Die() {
    // Dies once: a second bullet still stops at it but counts no second kill.
    if (dying_) return;
    dying_ = true;
    // Opens the clamp downwards so the body can fall past its old minY. lowest() is needed, as
    // min() for float is a tiny positive number.
    minY = std::numeric_limits<float>::lowest();
    if (AudioController* audio = AudioController::Instance()) audio->PlayerKillBoss();
    isDie = true;
    if (eng::Animator* a = myAnimator.get()) a->SetTrigger("isDie");
    // As a trigger the collider no longer blocks bodies, so the spider drops through the ground.
    if (auto* c = myCollider.get()) c->isTrigger = true;
    // The thread goes at once (it is the first child), the spider when it has fallen away.
    if (eng::Object* thread = gameObject().child(0)) world().Destroy(thread);
    FallAway(*this, kDeathGravityScale);
}
