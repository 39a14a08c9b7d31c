/*
 * Holds the steps the boss fights have in common, above all the reward run. BossReward::Start
 * stores the prize and launches Run on the boss, which pays one step per wait and then wins the
 * level. Because that routine ends with the boss, Settle pays the remainder in one sum. Both share
 * stepsPaid_ and finished_, which keep a step from being paid twice.
 */
#include "bosses/BossRules.h"

#include "enemies/EnemyRules.h"
#include "objects/CoinItemController.h"
#include "persist/Counters.h"
#include "persist/GameDataController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "play/AudioController.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

void BossHitsHero(PlayerController& hero, const eng::Transform& boss) {
    if (hero.IsDead() || !hero.gameObject().CompareTag("Player")) return;
    // Stopped before Bleed, since clearing the velocity afterwards would also wipe out any push
    // Bleed gives.
    if (auto* body = hero.playerRigid.get()) body->setVelocity({0, 0});
    hero.Bleed(KnockBackDirection(boss));
}

void PlayBossMusic() {
    if (AudioController* a = AudioController::Instance()) a->MusicPlay(AudioController::kExtraMusic);
}

// The sprite reference is taken by value so that the routine keeps its own copy across the waits,
// and it is looked up again after each wait because the sprite may be gone by then. Each flash
// ends in white, not in the colour the sprite had before.
eng::Routine BossBlink(eng::Ref<eng::SpriteRenderer> sprite, std::function<void()> afterBlink) {
    for (int i = 0; i < kBossBlinks; ++i) {
        co_await eng::WaitForSeconds(kBossBlinkHalfSeconds);
        if (auto* s = sprite.get()) s->color = {1, 0, 0, 1};
        co_await eng::WaitForSeconds(kBossBlinkHalfSeconds);
        if (auto* s = sprite.get()) s->color = eng::Color::white();
    }
    if (afterBlink) afterBlink();
}

void BossReward::Start(eng::Component& boss, const BossPrize& prize, eng::Ref<eng::Object> coinBox,
                       eng::Ref<eng::Object> coinItem, std::function<void()> atLastStep) {
    if (started_) return;
    started_ = true;
    prize_ = prize;
    coinBox_ = coinBox;
    coinItem_ = coinItem;
    atLastStep_ = std::move(atLastStep);
    boss.StartCoroutine(Run());
}

eng::Routine BossReward::Run() {
    // The last step is included, so a lastStep of 100 makes 101 payments.
    for (int i = 0; i <= prize_.lastStep; ++i) {
        // Written at every step, so the boss counts as beaten even if the game ends mid-run.
        eng::PlayerPrefs::SetInt(prize_.key, 1);
        if (auto* box = coinBox_.get()) box->SetActive(true);
        co_await eng::WaitForSeconds(kStepSeconds);
        GameDataController::Instance()->AddCoin(prize_.coinsPerStep);
        // Counted right after the payment with no wait in between, so Settle never finds a step
        // that is paid but not counted.
        ++stepsPaid_;
        // With a lastStep of 100 this sends 11 coins, at steps 0, 10 and so on up to 100.
        if (i % kFlyingCoinEverySteps == 0) flyCoin();
    }
    // Set before the callback and the win, so that a Settle caused by either finds nothing owed.
    finished_ = true;
    if (atLastStep_) atLastStep_();
    if (auto* box = coinBox_.get()) box->SetActive(false);
    if (GameController* gc = GameController::Instance()) gc->WinGame();
}

void BossReward::flyCoin() {
    const eng::Object* original = coinItem_.get();
    const eng::Object* box = coinBox_.get();
    if (!original || !box) return;
    eng::World& world = box->world();
    eng::Object* coin = world.Instantiate(*original, box->transform().position(), eng::Quaternion::identity());
    // Drawn over the HUD while it flies; it touches nothing on the way (a loose coin would come to
    // rest on the first solid thing it meets).
    if (auto* sprite = coin->GetComponent<eng::SpriteRenderer>()) {
        sprite->sortingLayerName = "Control";
        sprite->sortingOrder = kFlyingCoinSortingOrder;
    }
    for (eng::Collider2D* c : coin->GetComponents<eng::Collider2D>()) c->setEnabled(false);
    if (auto* item = coin->GetComponent<CoinItemController>()) item->SetIsCollected(true);
    coin->SetActive(true);
}

void BossReward::Settle() {
    if (!started_ || finished_) return;
    // For 3 coins a step, a lastStep of 100 and 40 steps paid, 3 * (101 - 40) = 183 coins are
    // owed.
    const int owed = prize_.coinsPerStep * (prize_.lastStep + 1 - stepsPaid_);
    stepsPaid_ = prize_.lastStep + 1;
    // Marks the run as closed before paying, so a second call returns at the top.
    finished_ = true;
    eng::PlayerPrefs::SetInt(prize_.key, 1);
    if (owed <= 0) return;
    // At the end of a scene the saved-data controller may already be gone; the store is the truth.
    if (GameDataController* data = GameDataController::instance; data && data->alive()) {
        data->AddCoin(owed);
        return;
    }
    // Both totals are raised by the same amount, and SaturatingAdd guards the sums against
    // overflow.
    eng::PlayerPrefs::SetInt("Coin", SaturatingAdd(eng::PlayerPrefs::GetInt("Coin", 0), owed));
    eng::PlayerPrefs::SetInt("CoinAchievement", SaturatingAdd(eng::PlayerPrefs::GetInt("CoinAchievement", 0), owed));
}

// Gives null when neither place has a renderer; BossBlink then waits out its flashes without
// colouring anything.
eng::SpriteRenderer* BossSprite(eng::Object& boss) {
    if (auto* s = boss.GetComponent<eng::SpriteRenderer>()) return s;
    if (eng::Object* child = boss.Find("Sprite")) return child->GetComponent<eng::SpriteRenderer>();
    return nullptr;
}
