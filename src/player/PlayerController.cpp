/*
 * Drives the hero: turns input into velocity, tracks ground and cling contact, and handles
 * shooting, damage, death, respawn and power-ups. Keyboard and on-screen buttons set the same run
 * and jump flags, which Update turns into body velocity each frame. Timed effects run as
 * coroutines, or through Invoke for the magnet, and later write back to shared state such as
 * statePlayer, isBleed and speed. The blood count lives in GameController; Bleed reports a hit
 * there and then reads what is left. Start has to run first, since it looks up the body, animator,
 * pool and controllers.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "persist/Counters.h"
#include "persist/GameDataController.h"
#include "persist/GlobalValue.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "play/AudioController.h"
#include "play/GameController.h"
#include "player/BulletController.h"
#include "player/ObjectPooler.h"

using eng::Key;
using eng::Vector2;
using eng::Vector3;
using eng::WaitForSeconds;

namespace {

constexpr float kStopRunDelaySeconds = 0.1f;
constexpr float kDustRearmSeconds = 0.1f;
constexpr float kFireAnimSeconds = 0.2f;
constexpr float kHurtNoRunSeconds = 0.4f;
constexpr float kHurtUntouchableSeconds = 0.7f;
constexpr float kBootsSeconds = 10.0f;
constexpr float kMagnetSeconds = 10.0f;
constexpr float kBlinkStepSeconds = 0.02f;
// One blink is two colour steps, so the flashing takes at least 20 x 2 x 0.02 = 0.8 seconds.
constexpr int kHurtBlinks = 20;
// One cycle is four colour steps, so the shield lasts at least 100 x 4 x 0.02 = 8 seconds. There
// is no separate timer: changing the blink step also changes how long the shield holds.
constexpr int kShieldCycles = 100;
constexpr float kKnockBackForceX = 350.0f;
constexpr float kKnockBackForceY = 50.0f;
constexpr float kDeathHopForce = 300.0f;
constexpr float kDeathGravityScale = 3.0f;
constexpr float kStompBounceForce = 400.0f;
constexpr float kShotHeight = 0.5f;
constexpr float kHitEffectHeight = 0.5f;
constexpr int kBulletPackSize = 10;

// Item names are compared as exact strings, so the "(Clone)" suffix counts. Only the magnet is
// accepted both with and without it.
const char* const kBootItem = "ItemBoot(Clone)";
const char* const kMagnetItemClone = "ItemMagnet(Clone)";
const char* const kMagnetItem = "ItemMagnet";
const char* const kShieldItem = "ItemUnDying";
const char* const kBulletItem = "ItemBullet";

bool isMagnetName(const std::string& item) { return item == kMagnetItemClone || item == kMagnetItem; }

// Can be null, so callers test the result before they play a sound.
AudioController* audio() { return AudioController::instance; }

}  // namespace

// Resets the state flags and looks up the hero's partners by component, name or type. A partner
// that is absent is tolerated, because the methods below test each ref before they use it.
void PlayerController::Start() {
    statePlayer = State::boot;
    isDoubleJump = true;
    playerRigid = GetComponent<eng::Rigidbody2D>();
    playerAnimator = GetComponent<eng::Animator>();
    playerCollider = GetComponent<eng::CircleCollider2D>();
    if (eng::Object* pooler = world().Find("BulletPooler")) bulletPool = pooler->GetComponent<ObjectPooler>();
    gameData = world().FindObjectOfType<GameDataController>();
    gameControl = world().FindObjectOfType<GameController>();
    isBullet = false;
    isMovingPlatform = true;
    isDead = false;
    isBleed = false;
    isBoot = false;
    if (eng::Object* canvas = world().Find("Control Canvas")) BulletMask = canvas->Find("Game Control/Skills/Bullet/mask");
    // Auto-run simply holds the right-run flag from the start; Update then moves the hero until
    // something clears that flag.
    if (autoRun) {
        isMoveRight = true;
        speed = kAutoRunSpeed;
    }
}

// The order of the steps matters: the probes come first, then input sets the flags, then jump and
// run become velocity, and the animator gets the result last.
void PlayerController::Update() {
    const eng::Input& in = eng::Input::instance();

    // Probes: the front probe only matters while the foot probe is off the ground (a hit of the
    // foot probe clears the cling below anyway).
    isGround1 = probe(groundCheck);
    isCling = isGround1 ? false : probe(groundCheck2);
    // A front contact counts as ground too, so a clinging hero can jump off and gets the double
    // jump back.
    isGround = isGround1 || isCling;
    // A sideways push picked up in the air (a block's corner bumped from below) slides to rest on
    // landing like a knock-back, unless the player is running.
    if (isGround1 && !wasGround1_ && !isMoveLeft && !isMoveRight) knockedBack_ = true;
    // Kept for the next frame, so that the landing test above passes on the landing frame alone.
    wasGround1_ = isGround1;

    // Keyboard run: the left key is looked at first and neither clears the other's flag.
    if (in.getKey(Key::Left) && !isDead) {
        isActive = true;
        isMoveLeft = true;
        faceLeft();
    } else if (in.getKey(Key::Right) && !isDead) {
        isActive = true;
        isMoveRight = true;
        faceRight();
    }

    // On the ground a press only raises isJump, which is applied further down in this same frame.
    // In the air it spends the double jump at once, one unit weaker than jumpForce, and no further
    // one is possible until isGround has been true again.
    if ((in.getKeyDown(Key::Up) || in.getKeyDown(Key::W)) && !isDead) {
        if (AudioController* a = audio()) a->PlayerJump();
        isActive = true;
        if (isGround) {
            isJump = true;
        } else if (isDoubleJump) {
            setVelocity(velocityX(), jumpForce - 1);
            isDoubleJump = false;
        }
    }

    if (in.getKeyDown(Key::Space) && !isDead) {
        isActive = true;
        Fire();
    }

    // The run flag drops at once, while the sideways speed is cleared by StopRun 0.1 seconds
    // later.
    if (in.getKeyUp(Key::Left)) {
        isActive = false;
        isMoveLeft = false;
        StartCoroutine(StopRun());
    }
    if (in.getKeyUp(Key::Right)) {
        isActive = false;
        isMoveRight = false;
        StartCoroutine(StopRun());
    }

    // Also serves a jump asked for through Jump() since the last frame. The vertical speed is
    // replaced, not added to, so the take-off is the same whatever the hero's speed was before.
    if (isJump && !isDead) {
        setVelocity(velocityX(), jumpForce);
        isJump = false;
    }

    // The right-hand run is applied last, so it wins when both flags are set.
    const bool canRun = !isDead && statePlayer != State::bleed;
    // Only x is replaced, so a jump or fall carries on during a run. The bleed state blocks
    // running because the run speed would otherwise overwrite the knock-back on the next frame.
    if (isMoveLeft && canRun) setVelocity(-speed, velocityY());
    if (isMoveRight && canRun) setVelocity(speed, velocityY());
    if (canRun && (isMoveLeft || isMoveRight)) knockedBack_ = false;

    // Placed after the jump handling: isGround still holds this frame's probe result, so a hero
    // that has just left the ground keeps its double jump.
    if (isGround) isDoubleJump = true;

    // Landing dust: frames off the ground re-arm it through a delayed routine, and playing it
    // clears the flag, so a hero who stays on the ground does not keep raising dust.
    if (!isGround1) {
        StartCoroutine(ChangeMovingPlatform());
    } else if (isMovingPlatform) {
        isMovingPlatform = false;
        if (eng::ParticleBurst* dust = movingPlatform.get()) {
            dust->transform().setPosition(transform().position());
            dust->Play();
        }
    }

    if (isGround1) {
        isCling = false;
        jumpForce = kJumpForce;
    } else {
        // This frame's jump has already been applied above, so the value chosen here serves the
        // next one.
        jumpForce = isCling ? kClingJumpForce : kJumpForce;
    }

    if (eng::Animator* anim = playerAnimator.get()) {
        anim->SetFloat("speed", std::fabs(velocityX()));
        // Despite its name, this animator parameter is true while the hero stands or clings and
        // false in the air.
        anim->SetBool("isJump", isGround);
        anim->SetBool("isCling", isCling);
    }

    if (!isBullet)
        if (eng::Object* mask = BulletMask.get()) mask->SetActive(false);
}

void PlayerController::FixedUpdate() {
    // A knock-back slides to rest on the ground; in the air it carries on.
    if (!knockedBack_ || isDead || !isGround1) return;
    // The push itself acts in the step after the hit, so a still hero is not yet at rest.
    const float vx = velocityX();
    if (vx == 0.0f) return;
    // Linear braking: each physics step takes a fixed amount off the speed, and the clamp at 0
    // keeps the last step from reversing the motion. copysign puts the direction back: with vx =
    // -3 and 0.5 to take off, slowed is 2.5 and the new velocity is -2.5.
    const float slowed = std::max(0.0f, std::fabs(vx) - kGroundBrakePerSecond * eng::Time::fixedDeltaTime());
    setVelocity(std::copysign(slowed, vx), velocityY());
    if (slowed == 0.0f) knockedBack_ = false;
}

// Tests a small circle at the point's position against the layers in whatIsGround. A point that is
// not set counts as no contact.
bool PlayerController::probe(const eng::Ref<eng::Object>& point) const {
    eng::Object* p = point.get();
    if (!p) return false;
    const Vector3 at = p->transform().position();
    return eng::Physics2D::OverlapCircle(Vector2{at.x, at.y}, groundCheckRadius, static_cast<int>(whatIsGround.value)) !=
           nullptr;
}

// Facing is kept only in the rotation: faceRight sets the identity, whose y is 0, and faceLeft a
// half turn, whose y is far from 0. The tolerance absorbs rounding.
bool PlayerController::FacingRight() const { return std::fabs(transform().rotation().y) < 1e-3f; }

void PlayerController::faceLeft() { transform().setRotation(eng::Quaternion::Euler(0, 180, 0)); }
void PlayerController::faceRight() { transform().setRotation(eng::Quaternion::identity()); }

// Run, jump, stop and ground braking go through here. Bleed, Die, KillBoss and PlayerRespawn write
// to the body directly and so skip the kinematic test.
void PlayerController::setVelocity(float x, float y) {
    // A frozen hero (its body made kinematic by the win) is not moved by input: a kinematic body
    // with a velocity would glide through walls.
    if (eng::Rigidbody2D* body = playerRigid.get(); body && !body->isKinematic()) body->setVelocity(Vector2{x, y});
}
// Without a body both readers return 0, so their callers need no test of their own.
float PlayerController::velocityX() const {
    eng::Rigidbody2D* body = playerRigid.get();
    return body ? body->velocity().x : 0.0f;
}
float PlayerController::velocityY() const {
    eng::Rigidbody2D* body = playerRigid.get();
    return body ? body->velocity().y : 0.0f;
}

void PlayerController::setAnimBool(const char* name, bool value) {
    if (eng::Animator* anim = playerAnimator.get()) anim->SetBool(name, value);
}

void PlayerController::setColor(float r, float g, float b) {
    if (auto* sprite = GetComponent<eng::SpriteRenderer>()) sprite->color = eng::Color{r, g, b, 1};
}

// ---- buttons ----

void PlayerController::MoveLeftDown() {
    isActive = true;
    isMoveLeft = true;
    // Unlike the keys, the on-screen buttons clear the opposite flag, so the one pressed last
    // wins.
    isMoveRight = false;
    faceLeft();
}

void PlayerController::MoveLeftUp() {
    isActive = false;
    isMoveLeft = false;
    StartCoroutine(StopRun());
}

void PlayerController::MoveRightDown() {
    isActive = true;
    isMoveLeft = false;
    isMoveRight = true;
    faceRight();
}

void PlayerController::MoveRightUp() {
    isActive = false;
    isMoveRight = false;
    StartCoroutine(StopRun());
}

// On-screen jump. It relies on the isGround found by the last Update: on the ground it only raises
// isJump, which the next Update turns into velocity, and in the air it spends the double jump
// immediately.
void PlayerController::Jump() {
    if (isJump || isDoubleJump)
        if (AudioController* a = audio()) a->PlayerJump();
    isActive = true;
    if (isGround) isJump = true;
    if (!isGround && isDoubleJump) {
        setVelocity(velocityX(), jumpForce - 1);
        isDoubleJump = false;
    }
}

// Sound and animation come first, so a press with no bullets left still shows the firing gesture;
// the early returns below then leave out the shot.
void PlayerController::Fire() {
    if (AudioController* a = audio()) a->PlayerFire();
    isActive = true;
    setAnimBool("isFire", true);
    StartCoroutine(StopFireCo());

    GameDataController* data = gameData.get();
    if (!data || data->bullet <= 0) return;
    data->bullet -= 1;
    data->UpdateData();

    ObjectPooler* pool = bulletPool.get();
    if (!pool) return;
    eng::Object* shot = pool->getPoolObject();
    if (!shot) return;
    const Vector3 at = transform().position();
    shot->transform().setPosition(Vector3{at.x, at.y + kShotHeight, at.z});
    shot->SetActive(true);
    // Set on every launch, because a pooled bullet still carries the direction of its previous
    // shot.
    if (auto* bullet = shot->GetComponent<BulletController>()) bullet->direction = FacingRight() ? 1 : -1;
}

// ---- routines ----

eng::Routine PlayerController::StopRun() {
    co_await WaitForSeconds(kStopRunDelaySeconds);
    // The vertical speed is read after the wait, so a jump or fall begun meanwhile is kept. If the
    // hero is running again by now, the next Update restores the run speed.
    setVelocity(0, velocityY());
}

eng::Routine PlayerController::ChangeMovingPlatform() {
    co_await WaitForSeconds(kDustRearmSeconds);
    isMovingPlatform = true;
}

eng::Routine PlayerController::StopFireCo() {
    co_await WaitForSeconds(kFireAnimSeconds);
    setAnimBool("isFire", false);
}

// Waits out the current state and then enters newState. The branch is picked from statePlayer, so
// callers set that before they start the routine. After a hit, running returns first and the
// normal tag and layer follow later; with boots, the normal speed returns after 10 seconds.
eng::Routine PlayerController::ChangeState(State newState) {
    if (statePlayer == State::bleed) {
        co_await WaitForSeconds(kHurtNoRunSeconds);
        isBleed = false;
        setAnimBool("isBleed", false);
        // Lifts the run block in Update. The hurt tag and layer stay on through the second wait,
        // so the hero can already move while still untouchable.
        statePlayer = newState;
        co_await WaitForSeconds(kHurtUntouchableSeconds);
        gameObject().setTag("Player");
        gameObject().setLayer(kLayerHero);
    }
    if (statePlayer == State::boot) {
        co_await WaitForSeconds(kBootsSeconds);
        statePlayer = newState;
        speed = kRunSpeed;
        jumpForce = kJumpForce;
        isBoot = false;
    }
}

eng::Routine PlayerController::ChangeColor() {
    for (int i = 0; i < kHurtBlinks; ++i) {
        co_await WaitForSeconds(kBlinkStepSeconds);
        setColor(1, 0, 0);
        co_await WaitForSeconds(kBlinkStepSeconds);
        // Each pass ends on white, which leaves the sprite untinted when the loop is over.
        setColor(1, 1, 1);
    }
}

eng::Routine PlayerController::Undying() {
    for (int i = 0; i < kShieldCycles; ++i) {
        co_await WaitForSeconds(kBlinkStepSeconds);
        setColor(0, 1, 0);
        co_await WaitForSeconds(kBlinkStepSeconds);
        setColor(0, 0, 1);
        co_await WaitForSeconds(kBlinkStepSeconds);
        setColor(1, 0.92156863f, 0.015686275f);
        co_await WaitForSeconds(kBlinkStepSeconds);
        setColor(1, 1, 1);
    }
    // Cleared only after the last cycle, so the flashing and the protection end together.
    isUnDying = false;
}

// ---- damage ----

void PlayerController::Bleed(int direction) {
    // The direction is the sign of the sideways push: 1 throws the hero to the right, -1 to the
    // left. A dead hero takes no further hits.
    if (isDead) return;
    if (AudioController* a = audio()) a->PlayerBleed();
    if (eng::ParticleBurst* hit = bloodParticle.get()) {
        const Vector3 at = transform().position();
        hit->transform().setPosition(Vector3{at.x, at.y + kHitEffectHeight, at.z});
        hit->Play();
    }
    isBleed = true;
    setAnimBool("isBleed", true);
    StartCoroutine(ChangeColor());
    if (eng::Rigidbody2D* body = playerRigid.get()) {
        // Clearing the velocity first makes the push the same however fast the hero was running or
        // falling.
        body->setVelocity(Vector2::zero);
        body->AddForce(Vector2{kKnockBackForceX * static_cast<float>(direction), kKnockBackForceY}, eng::ForceMode2D::Force);
        knockedBack_ = true;
    }
    gameObject().setTag("Bleed");
    // Has to be set before ChangeState starts, which picks its branch from it. It also keeps
    // Update from replacing the push with run speed.
    statePlayer = State::bleed;
    GameController* control = gameControl.get();
    // Has to come before the layer choice below, which reads the blood left after this call.
    if (control) control->PlayerBleed();
    // The killing hit leaves the hero on its normal layer; only a survivor becomes untouchable.
    if (control && control->blood > 0) gameObject().setLayer(kLayerHurtHero);
    StartCoroutine(ChangeState(State::normal));
}

// Lets the hero drop out of the level: as a trigger its collider is no longer held up by the
// ground, so the body hops once and then falls under stronger gravity. isDead makes Update ignore
// the keys from here on. Nothing is reported to the GameController at this point; in this class,
// GameOver is called when the hero enters a "Game Over" trigger.
void PlayerController::Die() {
    eng::Application::Vibrate();
    isDead = true;
    isBleed = true;
    setAnimBool("isBleed", true);
    if (eng::CircleCollider2D* body = playerCollider.get()) body->isTrigger = true;
    StartCoroutine(ChangeColor());
    if (eng::Rigidbody2D* body = playerRigid.get()) {
        body->setVelocity(Vector2::zero);
        body->AddForce(Vector2{0, kDeathHopForce}, eng::ForceMode2D::Force);
        body->gravityScale = kDeathGravityScale;
    }
}

// Does nothing to a boss itself: it only bounces the hero upwards. The velocity is cleared first
// so that the bounce does not depend on the fall speed.
void PlayerController::KillBoss() {
    if (isDead) return;
    if (eng::Rigidbody2D* body = playerRigid.get()) {
        body->setVelocity(Vector2::zero);
        body->AddForce(Vector2{0, kStompBounceForce}, eng::ForceMode2D::Force);
    }
}

// Puts a dead or frozen hero back into play. The position is not changed here.
void PlayerController::PlayerRespawn() {
    statePlayer = State::normal;
    // Directly on the body: a respawn also stops a frozen (kinematic) hero.
    if (eng::Rigidbody2D* body = playerRigid.get()) body->setVelocity({0, 0});
    isDead = false;
    isBleed = false;
    // Solid again, so that the ground holds the hero.
    if (eng::CircleCollider2D* body = playerCollider.get()) body->isTrigger = false;
    // Needed for control to return, since setVelocity ignores a kinematic body.
    if (eng::Rigidbody2D* body = playerRigid.get()) body->setKinematic(false);
    gameObject().setTag("Player");
    setAnimBool("isBleed", false);
}

// ---- power-ups ----

void PlayerController::startBoots() {
    isBoot = true;
    // Set before ChangeState is started, so that its boots branch runs and times the effect.
    statePlayer = State::boot;
    StartCoroutine(ChangeState(State::normal));
    speed = kBootSpeed;
    jumpForce = kBootJumpForce;
}

void PlayerController::startMagnet() {
    if (eng::Object* aura = magnetAnim.get()) aura->SetActive(true);
    isMagnet = true;
    // The string refers to the method registered as "UnMagnet" at the end of the file, so the two
    // names have to change together.
    Invoke("UnMagnet", kMagnetSeconds);
}

void PlayerController::startUndying() {
    isUnDying = true;
    StartCoroutine(Undying());
}

void PlayerController::HasItem(const std::string& item) {
    // A pick-up of a power-up that is already on is banked in the owned count.
    if (item == kBootItem) {
        // The flag is tested before startBoots sets it; in the other order even a first pick-up
        // would be banked. The same holds for the magnet and the shield below. SaturatingAdd keeps
        // a full count from overflowing.
        if (isBoot) GlobalValue::SetItem1(SaturatingAdd(GlobalValue::Item1(), 1));
        startBoots();
    }
    if (isMagnetName(item)) {
        if (isMagnet) GlobalValue::SetItem2(SaturatingAdd(GlobalValue::Item2(), 1));
        startMagnet();
    }
    if (item == kShieldItem) {
        if (isUnDying) GlobalValue::SetItem3(SaturatingAdd(GlobalValue::Item3(), 1));
        startUndying();
    }
}

// Spends an owned item, where HasItem starts one for free. Each branch needs a count above 0, and
// the three timed power-ups must also be off, so none is used up while its effect is still
// running. Bullet packs have no such limit: one pack takes 3 bullets to 13.
void PlayerController::UseItem(const std::string& item) {
    if (!isBoot && GlobalValue::Item1() > 0 && item == kBootItem) {
        startBoots();
        GlobalValue::SetItem1(GlobalValue::Item1() - 1);
    }
    if (!isMagnet && GlobalValue::Item2() > 0 && isMagnetName(item)) {
        startMagnet();
        GlobalValue::SetItem2(GlobalValue::Item2() - 1);
    }
    if (!isUnDying && GlobalValue::Item3() > 0 && item == kShieldItem) {
        startUndying();
        GlobalValue::SetItem3(GlobalValue::Item3() - 1);
    }
    if (GlobalValue::Item4() > 0 && item == kBulletItem) {
        GlobalValue::SetItem4(GlobalValue::Item4() - 1);
        if (GameDataController* data = gameData.get()) {
            data->bullet = SaturatingAdd(data->bullet, kBulletPackSize);
            data->UpdateData();
        }
        if (eng::Object* mask = BulletMask.get()) mask->SetActive(true);
    }
}

// Ends the magnet effect; reached through the Invoke in startMagnet.
void PlayerController::UnMagnet() {
    isMagnet = false;
    if (eng::Object* aura = magnetAnim.get()) aura->SetActive(false);
}

// ---- contacts ----

void PlayerController::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Object& o = other.gameObject();
    if (o.CompareTag("Bridge")) {
        // As a child of the platform the hero is carried along when it moves.
        gameObject().setParent(&o, true);
    } else if (o.CompareTag("Game Over")) {
        GameController* control = gameControl.get();
        // The isGameOver test keeps a further contact from starting the game-over sequence again.
        if (control && !control->isGameOver) control->GameOver();
    } else if (o.CompareTag("ChickenBullet")) {
        Bleed(1);
        // The bullet is used up by the hit, so it cannot strike twice.
        world().Destroy(&o);
    }
}

void PlayerController::OnTriggerExit2D(eng::Collider2D& other) {
    eng::Object& o = other.gameObject();
    // Only leave the platform being ridden: stepping from one platform onto the next ends the
    // first contact after the second began.
    if (o.CompareTag("Bridge") && gameObject().parent() == &o) gameObject().setParent(nullptr, true);
}

void PlayerController::OnCollisionEnter2D(eng::Collision2D& collision) {
    eng::Object* o = collision.gameObject;
    // This contact kills outright, without going through the blood count; only a running shield
    // prevents it.
    if (o && o->CompareTag("Ramie") && !isUnDying) Die();
}

// Publishes members under string names that are separate from the C++ ones. When a member is
// renamed, its string should stay as it is unless each user of that string changes too.
ENG_REGISTER(PlayerController) {
    t.field("playerRigid", &PlayerController::playerRigid);
    t.field("playerAnimator", &PlayerController::playerAnimator);
    t.field("playerCollider", &PlayerController::playerCollider);
    t.field("speed", &PlayerController::speed);
    t.field("jumpForce", &PlayerController::jumpForce);
    t.field("isMoveLeft", &PlayerController::isMoveLeft);
    t.field("isMoveRight", &PlayerController::isMoveRight);
    t.field("isJump", &PlayerController::isJump);
    t.field("isGround", &PlayerController::isGround);
    t.field("isGround1", &PlayerController::isGround1);
    t.field("isDoubleJump", &PlayerController::isDoubleJump);
    t.field("isCling", &PlayerController::isCling);
    t.field("isMovingPlatform", &PlayerController::isMovingPlatform);
    t.field("isDead", &PlayerController::isDead);
    t.field("isBleed", &PlayerController::isBleed);
    t.field("isBoot", &PlayerController::isBoot);
    t.field("isActive", &PlayerController::isActive);
    t.field("isMagnet", &PlayerController::isMagnet);
    t.field("isUnDying", &PlayerController::isUnDying);
    t.field("isBullet", &PlayerController::isBullet);
    t.field("BulletMask", &PlayerController::BulletMask);
    t.field("autoRun", &PlayerController::autoRun);
    t.field("whatIsGround", &PlayerController::whatIsGround);
    t.field("groundCheck", &PlayerController::groundCheck);
    t.field("groundCheck2", &PlayerController::groundCheck2);
    t.field("groundCheckRadius", &PlayerController::groundCheckRadius);
    t.field("movingPlatform", &PlayerController::movingPlatform);
    t.field("bloodParticle", &PlayerController::bloodParticle);
    t.field("gameData", &PlayerController::gameData);
    t.field("bulletPool", &PlayerController::bulletPool);
    t.field("gameControl", &PlayerController::gameControl);
    t.field("bootStateAnim", &PlayerController::bootStateAnim);
    t.field("magnetAnim", &PlayerController::magnetAnim);
    t.field("statePlayer", &PlayerController::statePlayer);
    t.property("IsActive", &PlayerController::IsActive);
    t.property("IsDead", &PlayerController::IsDead);
    t.property("IsBleed", &PlayerController::IsBleed);
    t.property("IsBoot", &PlayerController::IsBoot);
    t.property("IsMagnet", &PlayerController::IsMagnet);
    t.property("IsUnDying", &PlayerController::IsUnDying);
    t.method("MoveLeftDown", &PlayerController::MoveLeftDown);
    t.method("MoveLeftUp", &PlayerController::MoveLeftUp);
    t.method("MoveRightDown", &PlayerController::MoveRightDown);
    t.method("MoveRightUp", &PlayerController::MoveRightUp);
    t.method("Jump", &PlayerController::Jump);
    t.method("Fire", &PlayerController::Fire);
    t.method("Bleed", &PlayerController::Bleed);
    t.method("Die", &PlayerController::Die);
    t.method("KillBoss", &PlayerController::KillBoss);
    t.method("HasItem", &PlayerController::HasItem);
    t.method("UseItem", &PlayerController::UseItem);
    t.method("UnMagnet", &PlayerController::UnMagnet);
    t.method("PlayerRespawn", &PlayerController::PlayerRespawn);
    t.method("SetIsDead", &PlayerController::SetIsDead);
}
