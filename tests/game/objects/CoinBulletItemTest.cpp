/*
 * Follows coins and bullet items through a running hero scene: touched, counted once, flown to a
 * HUD icon and destroyed there, with the magnet's pull and the rule for turning solid tested on
 * their own. Tests either walk the hero into an item or call OnTriggerEnter2D directly, then step
 * frames and compare positions, counters and sounds. An item that completes its flight is
 * destroyed, so tests that wait for this watch an eng::Ref and leave the plain pointer alone
 * afterwards.
 */
#include "game/player/HeroScene.h"
#include "objects/BulletItemControl.h"
#include "objects/BulletTranslate.h"
#include "objects/CoinItemController.h"
#include "platform/prefs/PlayerPrefs.h"

using eng::PlayerPrefs;
using herotest::HeroScene;

namespace {

// Length of one step at 60 frames a second; the expected positions below multiply speeds by it.
constexpr float kFrame = 1.0f / 60.0f;

struct Items : HeroScene {
    Items() { run(5); }

    // Builds a pickup with a 0.6 square box. T is added last, so the collider and the optional
    // body are already on the object when the controller is created.
    template <typename T>
    T* item(const char* name, eng::Vector2 at, bool trigger = true, bool withBody = false) {
        auto* o = world().CreateObject(name);
        o->transform().setPosition({at.x, at.y, 0});
        if (withBody) o->AddComponent<eng::Rigidbody2D>()->freezeRotation = true;
        auto* box = o->AddComponent<eng::BoxCollider2D>();
        box->size = {0.6f, 0.6f};
        box->isTrigger = trigger;
        return o->AddComponent<T>();
    }
    // The hero hangs still at an exact point, so offsets to it are exact.
    void holdHeroAt(eng::Vector2 p) {
        // Gravity and leftover velocity would both carry the hero away from the point after the
        // move, so they are removed before the position is set.
        body->gravityScale = 0;
        body->setVelocity({0, 0});
        heroObj->transform().setPosition({p.x, p.y, 0});
        run(2);
    }
    // Gives a bare object with just the layer and tag that the touch rule looks at; the caller
    // adds the collider.
    eng::Object* other(int layer, const char* tag) {
        auto* o = world().CreateObject("Other");
        o->setLayer(layer);
        o->setTag(tag);
        return o;
    }
};

}  // namespace

TEST(CoinItem, TakenOnceThenFliesToTheHudIcon) {
    struct Case {
        const char* what;
        bool trigger, body;
    };
    // Each case builds its own scene, and the totals below expect 1 both times, so the counters
    // have to start from zero with every new Items.
    for (const Case& c : {Case{"trigger coin", true, false}, Case{"solid coin on a body", false, true}}) {
        SCOPED_TRACE(c.what);
        Items h;
        auto* coin = h.item<CoinItemController>("Coin", {2, 0.3f}, c.trigger, c.body);
        eng::Ref<eng::Object> coinRef(&coin->gameObject());
        h.run(10);
        ASSERT_TRUE(coinRef);
        h.hero->MoveRightDown();
        // Waits at most 60 frames, one second, and stops on the frame of the pickup, so the checks
        // below see the coin before it has flown far.
        for (int i = 0; i < 60 && !coin->IsCollected(); ++i) h.run(1);
        ASSERT_TRUE(coin->IsCollected());
        h.hero->MoveRightUp();
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("CoinAchievement"), 1);
        EXPECT_EQ(h.soundCount(AudioController::kCoin), 1);
        EXPECT_FALSE(coin->isMove);
        // For the solid coin this is a change: it must become a trigger when taken, or it would
        // bump into things on its way to the icon.
        EXPECT_TRUE(coin->myCollider->isTrigger);
        EXPECT_NE(h.world().Find("Coin Sparkle(Clone)"), nullptr);
        h.run(1);
        // The body is gone a frame after the pickup, which leaves the flight as the one thing
        // moving the coin.
        EXPECT_EQ(coin->GetComponent<eng::Rigidbody2D>(), nullptr);

        // Touching it again on its way adds nothing.
        coin->OnTriggerEnter2D(*h.collider);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1);
        EXPECT_EQ(h.soundCount(AudioController::kCoin), 1);

        // Allows up to 300 frames, five seconds. The reference is tested before each step because
        // the coin may vanish in any of them.
        for (int i = 0; i < 300 && coinRef; ++i) h.run(1);
        EXPECT_FALSE(coinRef);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1);
    }
}

TEST(CoinItem, MagnetPullsInsideASquareOfHalfWidthFive) {
    struct Case {
        eng::Vector2 offset;
        bool magnet, pulled;
    };
    // The limit applies to x and y separately and includes 5 itself: {5, 5} is about 7.07 away and
    // still pulled, while {5.01, 0} is nearer but outside the square.
    const Case cases[] = {
        {{5, 5}, true, true},      {{-5, -5}, true, true},   {{5.01f, 0}, true, false},
        {{0, -5.01f}, true, false}, {{4.9f, 4.9f}, true, true}, {{1, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << " magnet " << c.magnet);
        Items h;
        h.holdHeroAt({0, 8});
        h.hero->isMagnet = c.magnet;
        const eng::Vector2 start{c.offset.x, 8 + c.offset.y};
        auto* coin = h.item<CoinItemController>("Coin", start);
        h.run(1);
        const eng::Vector3 at = coin->transform().position();
        // A pulled coin closes speed x 6 = 9 times its offset per second.
        const float k = c.pulled ? kFrame * CoinItemController::kStartSpeed * CoinItemController::kMagnetPull : 0;
        // With a pull, k is 9 / 60 = 0.15, so a coin at offset 5 moves 0.75 in the one frame and
        // ends at 4.25. Without a pull k is 0 and the coin must not move.
        EXPECT_NEAR(at.x, start.x - c.offset.x * k, 1e-4f);
        EXPECT_NEAR(at.y, start.y - c.offset.y * k, 1e-4f);
    }
}

TEST(CoinItem, SpawnedAsCollectedItFliesWithoutCountingAndStillFeelsTheMagnet) {
    Items h;
    h.holdHeroAt({0, 2});  // below the icon, or the coin would arrive at once
    h.hero->isMagnet = true;
    const eng::Vector2 start{2, 3};
    auto* coin = h.item<CoinItemController>("Coin", start);
    coin->SetIsCollected(true);
    eng::Ref<eng::Object> ref(&coin->gameObject());
    h.run(1);
    ASSERT_TRUE(ref);
    const eng::Vector3 icon = h.coinIcon->transform().position();
    // The speed gain is applied before the first move, so even the first frame flies slightly
    // faster than kStartSpeed.
    const float speed = CoinItemController::kStartSpeed + kFrame * CoinItemController::kSpeedGainPerSecond;
    // One frame makes two moves, and their order affects the result: first towards the icon, then
    // towards the hero at {0, 2}, measured from the point the first move reached.
    eng::Vector2 p = start + eng::Vector2{icon.x - start.x, icon.y - start.y} * (kFrame * speed);
    p = p + (eng::Vector2{0, 2} - p) * (kFrame * speed * CoinItemController::kMagnetPull);
    EXPECT_NEAR(coin->transform().position().x, p.x, 1e-4f);
    EXPECT_NEAR(coin->transform().position().y, p.y, 1e-4f);

    // The collected flag set by hand blocks the touch, so neither the total nor the sound count
    // leaves 0.
    coin->OnTriggerEnter2D(*h.collider);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
    EXPECT_EQ(h.soundCount(AudioController::kCoin), 0);
}

TEST(CoinItem, ArrivesAtOnceFromAboveAndRightOfTheIcon) {
    Items h;
    const eng::Vector3 icon = h.coinIcon->transform().position();
    // The coin starts about 1.41 from the icon, and a frame at speed 1.5 closes only some 2.5
    // percent of that. Its end after one frame therefore comes from being above and to the right,
    // not from reaching the icon.
    auto* coin = h.item<CoinItemController>("Coin", {icon.x + 1, icon.y + 1});
    eng::Ref<eng::Object> coinRef(&coin->gameObject());
    coin->SetIsCollected(true);
    h.run(1);
    EXPECT_FALSE(coinRef);
}

TEST(CollectibleTriggerRule, CoinsAndBulletsComeToRestOnNonHeroThings) {
    struct Case {
        int layer;
        const char* tag;
        bool coinSolid, bulletSolid;
    };
    const Case cases[] = {
        {0, "Untagged", true, true},
        {PlayerController::kLayerGround, "wall", true, true},
        {PlayerController::kLayerHero, "Untagged", false, false},
        {PlayerController::kLayerHurtHero, "Bleed", false, false},
        {0, "Player", false, true},  // the coin also spares anything tagged as the hero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " tag " << c.tag);
        Items h;
        auto* coin = h.item<CoinItemController>("Coin", {10, 3});
        auto* bullet = h.item<BulletItemControl>("BulletItem", {12, 3});
        h.run(1);
        auto* o = h.other(c.layer, c.tag);
        auto* box = o->AddComponent<eng::BoxCollider2D>();
        coin->OnTriggerEnter2D(*box);
        bullet->OnTriggerEnter2D(*box);
        // Solid means the trigger flag has been switched off. In the hero rows it must stay on, so
        // that the item can still be taken by overlap.
        EXPECT_EQ(!coin->myCollider->isTrigger, c.coinSolid);
        EXPECT_EQ(!bullet->myCollider->isTrigger, c.bulletSolid);
    }
}

TEST(BulletItem, AddsOneBulletFliesToItsIconAndIgnoresTheMagnet) {
    Items h;
    // Set in the data object and not in the store, so the 4 found in PlayerPrefs below must have
    // been written by the pickup.
    h.data->bullet = 3;
    h.hero->isMagnet = true;
    auto* item = h.item<BulletItemControl>("BulletItem", {3, 0.3f});
    eng::Ref<eng::Object> ref(&item->gameObject());
    h.run(5);
    EXPECT_NEAR(item->transform().position().x, 3, 1e-5f);  // no pull
    h.hero->MoveRightDown();
    for (int i = 0; i < 60 && !item->IsCollected(); ++i) h.run(1);
    ASSERT_TRUE(item->IsCollected());
    EXPECT_EQ(h.data->bullet, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Bullet"), 4);
    EXPECT_EQ(h.soundCount(AudioController::kBullet), 1);
    item->OnTriggerEnter2D(*h.collider);
    EXPECT_EQ(h.data->bullet, 4);

    const eng::Vector3 icon = h.bulletIcon->transform().position();
    eng::Vector3 last = item->transform().position();
    for (int i = 0; i < 300 && ref; ++i) {
        // Recorded before each step, so after the item is destroyed it still holds the last
        // position seen alive.
        last = item->transform().position();
        h.run(1);
    }
    EXPECT_FALSE(ref);
    // Just the lower bounds are checked: the item may end its flight up to 1.5 short of the icon
    // on either axis.
    EXPECT_GE(last.x, icon.x - 1.5f);
    EXPECT_GE(last.y, icon.y - 1.5f);
}

TEST(BulletItem, FloatsDownFirstInsideItsBandAfterTheDelay) {
    Items h;
    auto* item = h.item<BulletItemControl>("BulletItem", {10, 3});
    auto* floater = item->gameObject().AddComponent<BulletTranslate>();
    floater->timeDelay = 0.5f;
    floater->minY = 2;
    floater->maxY = 3.5f;
    h.seconds(0.45);
    EXPECT_FLOAT_EQ(item->transform().position().y, 3);
    h.seconds(0.5);
    EXPECT_LT(item->transform().position().y, 3);
    // In all 0.95 s have passed, and 0.5 s of that was delay. The remaining 0.45 s at 0.6 a second
    // lowers the item by 0.27, to about 2.73.
    EXPECT_NEAR(item->transform().position().y, 3 - 0.6f * 0.45f, 0.05f);

    // The starting values lie outside the band, so the first sample replaces both. The band is 1.5
    // high and takes 2.5 s to cross at 0.6 a second, so 600 frames, ten seconds, reach both ends.
    float low = 10, high = -10;
    for (int i = 0; i < 600; ++i) {
        h.run(1);
        low = std::min(low, item->transform().position().y);
        high = std::max(high, item->transform().position().y);
    }
    EXPECT_NEAR(low, 2, 0.02f);
    EXPECT_NEAR(high, 3.5f, 0.02f);

    const float before = item->transform().position().y;
    item->OnTriggerEnter2D(*h.collider);  // taken: the float stops, the flight takes over
    EXPECT_TRUE(item->IsCollected());
    // Called by hand without running a frame, so the flight cannot move the item and any change in
    // height would come from the float.
    floater->Update();
    EXPECT_FLOAT_EQ(item->transform().position().y, before);
}
