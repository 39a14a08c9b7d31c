#pragma once
#include <functional>

#include "platform/core/Lifetime.h"
#include "platform/core/Routine.h"

namespace eng {
class Component;
class Object;
class SpriteRenderer;
class Transform;
}  // namespace eng
class PlayerController;

// What the three bosses share: the hit blink, the hero hit, the boss music and the reward run that
// pays a beaten boss, records it and wins the level.

// A boss hurts the hero on contact whatever its shield: the hero is stopped and knocked back by the
// boss's facing (the enemies' knock-back rule). Nothing happens to a hero that is hurt already
// (tagged "Bleed") or dead.
void BossHitsHero(PlayerController& hero, const eng::Transform& boss);

// Plays the boss tune instead of the level music the referee started.
void PlayBossMusic();

// Five red flashes of 0.02 s over 0.2 s; a hit during a blink starts a second one alongside.
inline constexpr int kBossBlinks = 5;
inline constexpr float kBossBlinkHalfSeconds = 0.02f;
eng::Routine BossBlink(eng::Ref<eng::SpriteRenderer> sprite, std::function<void()> afterBlink = nullptr);

// Coins a beaten boss pays: one step about every frame, coinsPerStep each, steps 0..lastStep; every
// tenth step also sends a coin flying to the HUD.
struct BossPrize {
    const char* key;  // preference set to 1 from the run's first step
    int coinsPerStep;
    int lastStep;
    int totalCoins() const { return coinsPerStep * (lastStep + 1); }
};
inline constexpr BossPrize kBoss1Prize{"Boss1", 1, 100};
inline constexpr BossPrize kBoss2Prize{"Boss2", 1, 300};
inline constexpr BossPrize kBoss3Prize{"Boss3", 3, 100};

// The reward run of one fight. It runs once: a bullet that reaches a beaten boss starts no second
// run (that would pay the prize again and win the level twice). A run cut short, because the scene
// was left or the game quit before its last step, pays the rest of the prize at once, so a beaten
// boss is always paid in full.
class BossReward {
public:
    static constexpr float kStepSeconds = 0.001f;  // at least one frame
    static constexpr int kFlyingCoinEverySteps = 10;
    static constexpr int kFlyingCoinSortingOrder = 5;

    // Starts the run on `boss` (its routines end with it). atLastStep runs after the last payment,
    // before coinBox is hidden and the level is won.
    void Start(eng::Component& boss, const BossPrize& prize, eng::Ref<eng::Object> coinBox,
               eng::Ref<eng::Object> coinItem, std::function<void()> atLastStep = nullptr);
    // Pays what an unfinished run still owes; the boss calls it when it is destroyed.
    void Settle();

    bool started() const { return started_; }
    bool finished() const { return finished_; }
    int stepsPaid() const { return stepsPaid_; }

private:
    eng::Routine Run();
    void flyCoin();

    BossPrize prize_{"", 0, -1};
    eng::Ref<eng::Object> coinBox_;
    eng::Ref<eng::Object> coinItem_;
    std::function<void()> atLastStep_;
    bool started_ = false;
    bool finished_ = false;
    int stepsPaid_ = 0;
};

// The sprite a boss blinks: its own, or that of its child "Sprite".
eng::SpriteRenderer* BossSprite(eng::Object& boss);
