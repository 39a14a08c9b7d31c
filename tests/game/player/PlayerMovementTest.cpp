#include <set>

#include "game/player/HeroScene.h"

using eng::Key;
using herotest::HeroScene;

namespace {

constexpr int kSettleFrames = 10;

struct Hero : HeroScene {
    explicit Hero(bool autoRun = false) : HeroScene(autoRun) { run(kSettleFrames); }

    // Highest hero y over the next n frames.
    float peakOver(int n) {
        float top = heroPos().y;
        for (int i = 0; i < n; ++i) {
            run(1);
            top = std::max(top, heroPos().y);
        }
        return top;
    }
    // Frames until the velocity turns downwards (the apex), at most n.
    void toApex(int n = 120) {
        for (int i = 0; i < n && vy() > 0; ++i) run(1);
    }
};

}  // namespace

TEST(PlayerMovement, StartsStandingInBootStateWithTheAirJumpReady) {
    Hero h;
    EXPECT_TRUE(h.hero->isGround1);
    EXPECT_TRUE(h.hero->isGround);
    EXPECT_FALSE(h.hero->isCling);
    EXPECT_TRUE(h.hero->isDoubleJump);
    EXPECT_EQ(h.hero->statePlayer, PlayerController::State::boot);
    EXPECT_EQ(h.hero->bulletPool.get(), h.pool);
    EXPECT_EQ(h.hero->BulletMask.get(), h.mask);
    EXPECT_FALSE(h.mask->activeSelf());
    EXPECT_NEAR(h.heroPos().y, HeroScene::kHeroY, 0.02f);
}

TEST(PlayerMovement, GroundJumpThenOneAirJumpThenNothing) {
    Hero h;
    const float startY = h.heroPos().y;
    h.press(Key::Up);
    EXPECT_FLOAT_EQ(h.vy(), PlayerController::kJumpForce);
    EXPECT_EQ(h.soundCount(AudioController::kJump), 1);
    h.release(Key::Up);
    h.toApex();
    const float groundJump = h.heroPos().y - startY;
    // Tuned so a ground jump clears between two and a half and three tiles.
    EXPECT_GT(groundJump, 2.5f);
    EXPECT_LT(groundJump, 3.0f);

    const float apexY = h.heroPos().y;
    h.press(Key::W);  // the second jump key
    EXPECT_FLOAT_EQ(h.vy(), PlayerController::kJumpForce - 1);
    EXPECT_FALSE(h.hero->isDoubleJump);
    h.release(Key::W);
    h.toApex();
    const float airJump = h.heroPos().y - apexY;
    EXPECT_GT(airJump, 2.0f);
    EXPECT_LT(airJump, groundJump);

    // Both jumps used: the button does nothing, not even the sound; the key still plays it.
    const float before = h.vy();
    const int jumps = h.soundCount(AudioController::kJump);
    h.hero->Jump();
    EXPECT_FLOAT_EQ(h.vy(), before);
    EXPECT_EQ(h.soundCount(AudioController::kJump), jumps);
    h.press(Key::Up);
    EXPECT_EQ(h.soundCount(AudioController::kJump), jumps + 1);
    EXPECT_LT(h.vy(), PlayerController::kJumpForce - 1);
    h.release(Key::Up);

    h.run(120);
    EXPECT_TRUE(h.hero->isGround1);
    EXPECT_TRUE(h.hero->isDoubleJump);
}

TEST(PlayerMovement, WalkingOffALedgeKeepsTheAirJump) {
    Hero h;
    h.ground->SetActive(false);
    h.wall("Ledge", {-10, -0.5f}, {20, 1});  // ends at x = 0, where the hero stands
    h.hero->MoveRightDown();
    h.run(30);
    EXPECT_FALSE(h.hero->isGround);
    EXPECT_LT(h.vy(), 0);
    h.hero->Jump();
    EXPECT_FLOAT_EQ(h.vy(), PlayerController::kJumpForce - 1);
}

TEST(PlayerMovement, OnScreenButtons) {
    Hero h;
    h.hero->MoveLeftDown();
    h.run(5);
    EXPECT_FLOAT_EQ(h.vx(), -5);
    EXPECT_FALSE(h.hero->FacingRight());
    EXPECT_TRUE(h.hero->IsActive());

    // The later press clears the earlier one, so releasing it stops the hero although the left
    // button is still held (it sends no new press).
    h.hero->MoveRightDown();
    h.run(5);
    EXPECT_FLOAT_EQ(h.vx(), 5);
    EXPECT_TRUE(h.hero->FacingRight());
    h.hero->MoveRightUp();
    EXPECT_FALSE(h.hero->IsActive());
    h.run(4);
    EXPECT_FLOAT_EQ(h.vx(), 5);  // StopRun waits 0.1 s
    h.run(4);
    EXPECT_FLOAT_EQ(h.vx(), 0);
    h.run(30);
    EXPECT_NEAR(h.vx(), 0, 1e-4f);
}

TEST(PlayerMovement, KeyboardLeftIsReadFirstAndRightRunsLast) {
    {
        Hero h;  // right held, then left as well: faces left, keeps running right
        h.press(Key::Right);
        h.run(3);
        h.press(Key::Left);
        h.run(3);
        EXPECT_FALSE(h.hero->FacingRight());
        EXPECT_FLOAT_EQ(h.vx(), 5);
    }
    {
        Hero h;  // both in the same frame from rest: runs left
        eng::Input::instance().beginFrame();
        eng::Input::instance().injectKey(Key::Left, true);
        eng::Input::instance().injectKey(Key::Right, true);
        h.frameKeepingInput();
        h.run(3);
        EXPECT_FALSE(h.hero->FacingRight());
        EXPECT_FLOAT_EQ(h.vx(), -5);
    }
}

TEST(PlayerMovement, ReleasingOneArrowWhileTheOtherIsHeldStopsOnceThenRunsOn) {
    Hero h;
    h.press(Key::Right);
    h.press(Key::Left);
    h.run(3);
    h.release(Key::Left);
    EXPECT_FALSE(h.hero->IsActive());
    h.run(1);
    EXPECT_TRUE(h.hero->IsActive());
    int stoppedFrames = 0;
    for (int i = 0; i < 12; ++i) {
        h.run(1);
        if (h.vx() == 0) ++stoppedFrames;
    }
    EXPECT_EQ(stoppedFrames, 1);
    EXPECT_FLOAT_EQ(h.vx(), 5);
    EXPECT_TRUE(h.hero->FacingRight());
}

TEST(PlayerMovement, HurtStateBlocksRunningButNotJumping) {
    Hero h;
    h.hero->statePlayer = PlayerController::State::bleed;
    h.press(Key::Right);
    h.run(5);
    EXPECT_NEAR(h.vx(), 0, 1e-4f);
    EXPECT_TRUE(h.hero->FacingRight());
    h.press(Key::Up);
    EXPECT_FLOAT_EQ(h.vy(), PlayerController::kJumpForce);
}

TEST(PlayerMovement, AutoRunRunsRightUntilReleased) {
    Hero h(true);
    EXPECT_FLOAT_EQ(h.hero->speed, PlayerController::kAutoRunSpeed);
    EXPECT_FLOAT_EQ(h.vx(), 6);
    EXPECT_GT(h.heroPos().x, 0.5f);
    h.press(Key::Right);
    h.release(Key::Right);
    h.run(10);
    EXPECT_NEAR(h.vx(), 0, 1e-4f);
    EXPECT_FALSE(h.hero->isMoveRight);
}

TEST(PlayerMovement, WallClingGivesFullJumpsAndClimbs) {
    Hero h;
    h.wall("Cliff", {1.5f, 10}, {1, 20});  // its face at x = 1
    h.press(Key::Right);
    h.run(30);
    EXPECT_NEAR(h.heroPos().x, 1.0f - PlayerController::kColliderRadius, 0.02f);
    // Standing at the wall: the foot probe wins, no cling.
    EXPECT_TRUE(h.hero->isGround1);
    EXPECT_FALSE(h.hero->isCling);
    EXPECT_FLOAT_EQ(h.hero->jumpForce, PlayerController::kJumpForce);

    h.press(Key::Up);
    h.release(Key::Up);
    h.run(10);
    EXPECT_FALSE(h.hero->isGround1);
    EXPECT_TRUE(h.hero->isCling);
    EXPECT_TRUE(h.hero->isGround);
    EXPECT_FLOAT_EQ(h.hero->jumpForce, PlayerController::kClingJumpForce);
    EXPECT_TRUE(h.anim->GetBool("isCling"));

    // A jump on the wall is a ground jump at the cling force, and the air jump stays ready.
    h.press(Key::Up);
    EXPECT_FLOAT_EQ(h.vy(), PlayerController::kClingJumpForce);
    EXPECT_TRUE(h.hero->isDoubleJump);
    h.release(Key::Up);

    float top = 0;
    for (int jump = 0; jump < 6; ++jump) {
        top = std::max(top, h.peakOver(15));
        h.press(Key::Up);
        h.release(Key::Up);
    }
    top = std::max(top, h.peakOver(30));
    EXPECT_GT(top, 8.0f);  // far above what one jump reaches
}

TEST(PlayerMovement, LandingDustPlaysOnTheFirstGroundedFrameAndAfterEachFlight) {
    HeroScene h;
    std::set<double> births;
    eng::Vector3 lastOrigin;
    auto watch = [&]() {
        for (const auto& b : h.world().system<eng::ParticlePool>().bursts())
            if (b.live && b.emitter.get() == h.dust && births.insert(b.birth).second) lastOrigin = b.origin;
    };
    for (int i = 0; i < 10; ++i) {
        h.run(1);
        watch();
    }
    EXPECT_EQ(births.size(), 1u);  // armed at level start

    h.press(Key::Up);
    watch();
    h.release(Key::Up);
    size_t beforeLanding = births.size();
    while (!h.hero->isGround1 || h.vy() > 0.5f) {
        EXPECT_EQ(births.size(), beforeLanding);
        h.run(1);
        watch();
        if (h.hero->isGround1 && births.size() > beforeLanding) break;
    }
    EXPECT_EQ(births.size(), beforeLanding + 1);
    EXPECT_NEAR(lastOrigin.x, h.heroPos().x, 1e-4f);
    EXPECT_NEAR(lastOrigin.y, h.heroPos().y, 1e-4f);
}

TEST(PlayerMovement, RidesABridgeUntilItJumpsOff) {
    HeroScene h;
    auto* bridge = h.world().CreateObject("Platform");
    bridge->setTag("Bridge");
    bridge->setLayer(PlayerController::kLayerGround);
    bridge->transform().setPosition({0, 3, 0});
    bridge->AddComponent<eng::BoxCollider2D>()->size = {4, 0.5f};
    auto* sensor = bridge->AddComponent<eng::BoxCollider2D>();
    sensor->size = {4, 1};
    sensor->isTrigger = true;
    h.heroObj->transform().setPosition({0, 4, 0});
    h.run(40);
    ASSERT_EQ(h.heroObj->parent(), bridge);

    // The platform moves by code; its child goes with it.
    const float startX = h.heroPos().x;
    for (int i = 0; i < 30; ++i) {
        bridge->transform().Translate({0.05f, 0, 0});
        h.run(1);
    }
    EXPECT_NEAR(h.heroPos().x - startX, 1.5f, 0.05f);

    h.press(Key::Up);
    h.release(Key::Up);
    h.run(20);
    EXPECT_EQ(h.heroObj->parent(), nullptr);
}

TEST(PlayerMovement, LeavingOnePlatformKeepsTheHeroOnTheNextOne) {
    HeroScene h;
    h.run(2);
    auto makeBridge = [&](const char* name) {
        auto* o = h.world().CreateObject(name);
        o->setTag("Bridge");
        auto* c = o->AddComponent<eng::BoxCollider2D>();
        c->isTrigger = true;
        return c;
    };
    auto* a = makeBridge("A");
    auto* b = makeBridge("B");
    h.hero->OnTriggerEnter2D(*a);
    h.hero->OnTriggerEnter2D(*b);
    h.hero->OnTriggerExit2D(*a);
    EXPECT_EQ(h.heroObj->parent(), &b->gameObject());
    h.hero->OnTriggerExit2D(*b);
    EXPECT_EQ(h.heroObj->parent(), nullptr);
}

TEST(PlayerMovement, SameInputsGiveTheSameRun) {
    auto play = []() {
        HeroScene h;
        h.wall("Step", {6, 1}, {2, 2});
        h.data->bullet = 5;
        h.run(5);
        h.press(Key::Right);
        for (int i = 0; i < 240; ++i) {
            if (i % 37 == 0) h.press(Key::Up);
            else if (i % 37 == 1) h.release(Key::Up);
            else if (i % 53 == 0) h.press(Key::Space);
            else if (i % 53 == 1) h.release(Key::Space);
            else h.run(1);
        }
        std::vector<float> state{h.heroPos().x, h.heroPos().y, h.vx(), h.vy(), static_cast<float>(h.data->bullet)};
        for (const auto& r : h.pool->listPools) state.push_back(r->transform().position().x);
        return state;
    };
    const auto first = play();
    EXPECT_GT(first[0], 5.0f);  // got over the step
    EXPECT_EQ(first, play());
}

// Mend: the win freezes the hero by making its body kinematic; input must not then give that
// body a velocity, or it glides through the level's walls.
TEST(PlayerMovement, AFrozenHeroIsNotMovedByInput) {
    Hero h;
    h.control->WinGame();
    const eng::Vector3 at = h.heroPos();
    h.hero->MoveRightDown();
    h.hero->Jump();
    h.press(eng::Key::Up);
    h.run(60);
    EXPECT_NEAR(h.heroPos().x, at.x, 1e-4f);
    EXPECT_NEAR(h.heroPos().y, at.y, 1e-4f);
    EXPECT_EQ(h.vx(), 0);
}
