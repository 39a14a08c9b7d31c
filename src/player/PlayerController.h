#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Rigidbody2D;
class CircleCollider2D;
class Animator;
class ParticleBurst;
class SpriteRenderer;
}  // namespace eng
class GameDataController;
class GameController;
class ObjectPooler;

// The hero: turns keyboard and on-screen button input into running, jumping, wall cling and
// shots; takes hits, dies, bounces off stomped enemies and runs the power-ups.
class PlayerController : public eng::Component {
    ENG_COMPONENT(PlayerController)
public:
    enum class State : int32_t { normal = 1, bleed = 2, boot = 3 };

    // Tuning the scenes rely on (units per second unless stated).
    static constexpr float kRunSpeed = 5.0f;
    static constexpr float kAutoRunSpeed = 6.0f;
    static constexpr float kBootSpeed = 7.0f;
    static constexpr float kJumpForce = 13.0f;
    static constexpr float kClingJumpForce = 14.0f;
    static constexpr float kBootJumpForce = 15.0f;
    // A knock-back on the ground slows by this much (units/s per second) until the hero runs
    // again or rests: its collider has no friction, so that it never sticks to walls, and the
    // push would otherwise glide on for ever. 7 units/s come to rest in 0.44 s, 1.5 units on.
    static constexpr float kGroundBrakePerSecond = 16.0f;
    // Prefab defaults for the body and probes (world units; 1 tile = 1 unit).
    static constexpr float kGravityScale = 3.0f;
    static constexpr float kColliderRadius = 0.4f;
    static constexpr float kGroundCheckRadius = 0.12f;
    // groundCheck sits at the bottom of the circle; groundCheck2 just ahead of it at mid height,
    // so it reaches a wall the hero is pressed against but not the floor.
    static constexpr float kFootProbeY = -kColliderRadius;
    static constexpr float kFrontProbeX = kColliderRadius + 0.05f;
    static constexpr int kLayerHero = 9;
    static constexpr int kLayerHurtHero = 10;
    static constexpr int kLayerGround = 8;

    // Components of the hero's own object, taken at start.
    eng::Ref<eng::Rigidbody2D> playerRigid;
    eng::Ref<eng::Animator> playerAnimator;
    eng::Ref<eng::CircleCollider2D> playerCollider;

    float speed = kRunSpeed;
    float jumpForce = kJumpForce;
    bool isMoveLeft = false;
    bool isMoveRight = false;
    bool isJump = false;
    bool isGround = false;
    bool isGround1 = false;
    bool isDoubleJump = false;
    bool isCling = false;
    bool isMovingPlatform = false;
    bool isDead = false;
    bool isBleed = false;
    bool isBoot = false;
    bool isActive = false;
    bool isMagnet = false;
    bool isUnDying = false;
    bool isBullet = false;
    eng::Ref<eng::Object> BulletMask;

    // Scene data.
    bool autoRun = false;
    eng::LayerMask whatIsGround = eng::LayerMask::of({kLayerGround});
    eng::Ref<eng::Object> groundCheck;
    eng::Ref<eng::Object> groundCheck2;
    float groundCheckRadius = kGroundCheckRadius;
    eng::Ref<eng::ParticleBurst> movingPlatform;
    eng::Ref<eng::ParticleBurst> bloodParticle;

    // Found at start.
    eng::Ref<GameDataController> gameData;
    eng::Ref<ObjectPooler> bulletPool;
    eng::Ref<GameController> gameControl;

    eng::Ref<eng::Object> bootStateAnim;
    eng::Ref<eng::Object> magnetAnim;
    State statePlayer = State::boot;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

    // On-screen buttons (also used by the keyboard step).
    void MoveLeftDown();
    void MoveLeftUp();
    void MoveRightDown();
    void MoveRightUp();
    void Jump();
    // One shot in the facing direction; spends a bullet when there is one.
    void Fire();

    // One hit, knocked towards +x (direction 1) or -x (-1); ignored while dead.
    void Bleed(int direction);
    void Die();
    // The bounce off a stomped enemy.
    void KillBoss();
    // A power-up touched in the level, named by its object name.
    void HasItem(const std::string& item);
    // A skill button: spends one owned power-up of that name.
    void UseItem(const std::string& item);
    void UnMagnet();
    void PlayerRespawn();

    bool IsActive() const { return isActive; }
    bool IsDead() const { return isDead; }
    void SetIsDead(bool dead) { isDead = dead; }
    bool IsBleed() const { return isBleed; }
    bool IsBoot() const { return isBoot; }
    bool IsMagnet() const { return isMagnet; }
    bool IsUnDying() const { return isUnDying; }
    // Facing right is the identity rotation; facing left is a half turn about y.
    bool FacingRight() const;

    eng::Routine StopRun();
    eng::Routine ChangeMovingPlatform();
    eng::Routine StopFireCo();
    eng::Routine ChangeState(State newState);
    eng::Routine ChangeColor();
    eng::Routine Undying();

private:
    bool knockedBack_ = false;  // slides to rest on the ground (after a knock-back or a push)
    bool wasGround1_ = true;  // a level starts with the hero on its feet
    bool probe(const eng::Ref<eng::Object>& point) const;
    void faceLeft();
    void faceRight();
    void jumpRequest(bool playSoundAlways);
    void startBoots();
    void startMagnet();
    void startUndying();
    void setVelocity(float x, float y);
    float velocityX() const;
    float velocityY() const;
    void setColor(float r, float g, float b);
    void setAnimBool(const char* name, bool value);
};
