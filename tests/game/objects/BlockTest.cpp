#include <map>

#include "game/objects/FixtureLevel.h"
#include "enemies/MushroomController.h"
#include "objects/BrickController.h"
#include "objects/QuestionController.h"
#include "platform/physics/BoxCollider2D.h"
#include "player/ObjectPooler.h"

using leveltest::FixtureLevel;

namespace {

// blocks.tmj: ground top at y = 3, blocks and the bump brick at y = 6.5, two bricks on the ground
// at x = 26.5 and 28.5, a mushroom's floor at y = 7 with bricks at x = 36.5 and 37.5.
constexpr float kGroundY = 3;

struct Blocks : FixtureLevel {
    Blocks() : FixtureLevel("blocks.tmj") {}

    // The hero stands under the block and jumps into it; then a second and a half passes.
    void bump(const std::string& block) {
        placeHero(find(block)->transform().position().x, kGroundY);
        hero->Jump();
        seconds(1.5);
    }
    int fragments() const { return static_cast<int>(find("ChildQuestions")->children().size()); }
};

TEST(QuestionBlock, ItsNameSaysWhatItGivesAndTheItemDropsOntoTheHero) {
    struct Case {
        const char* block;
        bool boots, magnet;
        int bloodAfter;  // from 2
    };
    for (const Case& c : {Case{"DestroyQuestion_Boot", true, false, 2}, Case{"DestroyQuestion_Magnet", false, true, 2},
                          Case{"DestroyQuestion_Heart", false, false, 3}}) {
        SCOPED_TRACE(c.block);
        Blocks L;
        ASSERT_TRUE(L.loaded);
        L.control->blood = 2;
        eng::Ref<eng::Object> block(L.find(c.block));
        L.bump(c.block);
        EXPECT_FALSE(block);
        EXPECT_EQ(L.played("QuestionBlock"), 1);
        EXPECT_EQ(L.hero->IsBoot(), c.boots);
        EXPECT_EQ(L.hero->IsMagnet(), c.magnet);
        EXPECT_EQ(L.control->blood, c.bloodAfter);
        EXPECT_EQ(L.data->coin, 0);
    }
}

TEST(QuestionBlock, AnyOtherNameGivesACoinOrABulletAlike) {
    Blocks L;
    auto* block = L.get<QuestionController>("QuestionBlock");
    ASSERT_NE(block, nullptr);
    std::map<std::string, int> given;
    for (int i = 0; i < 400; ++i) {
        eng::Object* item = block->GenItem();
        ASSERT_NE(item, nullptr);
        ++given[item->name()];
        // Thrown out as a falling trigger.
        EXPECT_TRUE(item->GetComponent<eng::BoxCollider2D>()->isTrigger);
        EXPECT_FLOAT_EQ(item->GetComponent<eng::Rigidbody2D>()->gravityScale, 2);
        L.world().Destroy(item);
    }
    EXPECT_EQ(given.size(), 2u);
    EXPECT_GT(given["Coin(Clone)"], 160);
    EXPECT_GT(given["BulletItem(Clone)"], 160);
}

TEST(QuestionBlock, ARandomBlockPaysOutWhatItThrows) {
    Blocks L;
    const int bullets = L.data->bullet;
    L.bump("QuestionBlock");
    EXPECT_EQ(L.find("QuestionBlock"), nullptr);
    // The item fell onto the hero: one coin or one bullet more, never both.
    EXPECT_EQ((L.data->coin) + (L.data->bullet - bullets), 1);
}

TEST(QuestionBlock, BurstsIntoFourFragmentsThatFlyApartAndGo) {
    Blocks L;
    const eng::Vector3 at = L.find("DestroyQuestion_Magnet")->transform().position();
    auto* block = L.get<QuestionController>("DestroyQuestion_Magnet");
    // Parked at the block under the level's fragment holder until it breaks.
    eng::Ref<eng::Object> piece[4] = {block->child1, block->child2, block->child3, block->child4};
    for (auto& p : piece) {
        ASSERT_TRUE(p);
        EXPECT_EQ(p->parent(), L.find("ChildQuestions"));
        EXPECT_NEAR(p->transform().position().x, at.x, 1e-4f);
        EXPECT_NEAR(p->transform().position().y, at.y, 1e-4f);
    }
    L.seconds(1);
    EXPECT_NEAR(piece[0]->transform().position().y, at.y, 1e-4f);  // still parked

    L.placeHero(at.x, kGroundY);
    L.hero->Jump();
    for (int i = 0; i < 60 && L.find("DestroyQuestion_Magnet/Question"); ++i) L.frames(1);
    L.seconds(0.2);
    ASSERT_TRUE(piece[0] && piece[3]);
    EXPECT_LT(piece[0]->transform().position().x, at.x - 0.2f);
    EXPECT_GT(piece[1]->transform().position().x, at.x + 0.2f);
    EXPECT_GT(piece[0]->transform().position().y, at.y + 0.3f);  // the upper pair is thrown higher
    EXPECT_GT(piece[0]->transform().position().y, piece[2]->transform().position().y);
    // They tumble: the left pair one way, the right pair the other.
    auto turn = [](const eng::Ref<eng::Object>& p) {
        const float z = p->transform().eulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    EXPECT_GT(turn(piece[0]), 20);
    EXPECT_LT(turn(piece[1]), -20);
    L.seconds(1);
    for (auto& p : piece) EXPECT_FALSE(p);
}

TEST(QuestionBlock, AHurtHeroOnlyBumpsIt) {
    Blocks L;
    L.hurtHero();
    L.placeHero(L.find("DestroyQuestion_Boot")->transform().position().x, kGroundY);
    L.hero->Jump();
    float apex = 0;
    for (int i = 0; i < 90; ++i) {
        L.frames(1);
        apex = std::max(apex, L.heroPos().y);
    }
    // It did reach the block: its head stopped at the block's underside.
    EXPECT_NEAR(apex + 2 * PlayerController::kColliderRadius, 6, 0.1f);
    EXPECT_NE(L.find("DestroyQuestion_Boot/Question"), nullptr);
    EXPECT_FALSE(L.find("DestroyQuestion_Boot")->GetComponent<eng::BoxCollider2D>()->isTrigger);
    EXPECT_FALSE(L.hero->IsBoot());
    EXPECT_EQ(L.played("QuestionBlock"), 0);
}

TEST(QuestionBlock, AHeroThatBumpsACornerComesToRestWhenItLands) {
    Blocks L;
    L.hurtHero();  // so the block holds and keeps deflecting
    const float x = L.find("DestroyQuestion_Heart")->transform().position().x + 0.7f;
    L.placeHero(x, kGroundY);
    L.hero->Jump();
    L.seconds(2);
    // The corner threw it aside in the air; on the ground it stopped and stays put.
    EXPECT_EQ(L.heroBody().velocity().x, 0);
    const float rest = L.heroPos().x;
    EXPECT_NEAR(rest, x, 2);
    L.seconds(2);
    EXPECT_EQ(L.heroPos().x, rest);
}

TEST(Brick, BumpedByTheHeroItBreaksAndGivesNothing) {
    Blocks L;
    const int bullets = L.data->bullet;
    eng::Ref<eng::Object> brick(L.find("BumpBrick"));
    L.bump("BumpBrick");
    EXPECT_FALSE(brick);
    EXPECT_EQ(L.played("BrickBreak"), 1);
    EXPECT_EQ(L.data->coin, 0);
    EXPECT_EQ(L.data->bullet, bullets);
}

TEST(Brick, AHurtHeroCannotBumpItButItsBulletBreaksBricksAndFliesOn) {
    Blocks L;
    L.hurtHero();
    L.bump("BumpBrick");
    EXPECT_NE(L.find("BumpBrick/Face"), nullptr);

    L.data->bullet = 1;
    L.placeHero(23, kGroundY);
    L.hero->Fire();
    eng::Object* shot = nullptr;
    for (auto& s : L.find("BulletPooler")->GetComponent<ObjectPooler>()->listPools)
        if (s && s->activeInHierarchy()) shot = s.get();
    ASSERT_NE(shot, nullptr);
    eng::Ref<eng::Object> bullet(shot);
    L.seconds(1);
    // One bullet broke both bricks in its way and is still flying.
    EXPECT_EQ(L.find("ShotBrick1"), nullptr);
    EXPECT_EQ(L.find("ShotBrick2"), nullptr);
    EXPECT_EQ(L.played("BrickBreak"), 2);
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(bullet->activeSelf());
    EXPECT_GT(bullet->transform().position().x, 29.5f);
}

TEST(Brick, BreakingShortensTheWalkOfTheMushroomOverIt) {
    struct Case {
        float mushroomX, minX, maxX;
        float wantMinX, wantMaxX;
    };
    // The brick stands at x = 36.5.
    const Case cases[] = {
        {34, 32.4f, 41.6f, 32.4f, 36.0f},  // left of it, walk beyond it: turns 0.5 before it
        {34, 32.4f, 35.5f, 32.4f, 35.5f},  // left of it, walk already short of it
        {39, 32.4f, 41.6f, 37.0f, 41.6f},  // right of it: the left bound moves
        {39, 37.5f, 41.6f, 37.5f, 41.6f},  // right of it, walk already short of it
        {36.5f, 32.4f, 41.6f, 32.4f, 36.0f},  // right over it counts as left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mushroomX);
        Blocks L;
        auto* walker = L.get<MushroomController>("Walker");
        ASSERT_NE(walker, nullptr);
        walker->transform().setPosition({c.mushroomX, 7.4f, 0});
        walker->SetMinX(c.minX);
        walker->SetMaxX(c.maxX);
        L.get<BrickController>("FloorBrick1")->DestroyBrick();
        EXPECT_FLOAT_EQ(walker->MinX(), c.wantMinX);
        EXPECT_FLOAT_EQ(walker->MaxX(), c.wantMaxX);
    }
}

TEST(Brick, AMushroomWalkingOverABrokenBrickTurnsBeforeTheGap) {
    Blocks L;
    auto* walker = L.get<MushroomController>("Walker");
    eng::Ref<eng::Object> w(&walker->gameObject());
    walker->transform().setPosition({33, 7.4f, 0});
    L.get<BrickController>("FloorBrick1")->DestroyBrick();
    float furthest = 0;
    for (int i = 0; i < 60 * 8 && w; ++i) {
        L.frames(1);
        furthest = std::max(furthest, walker->transform().position().x);
    }
    ASSERT_TRUE(w);
    EXPECT_LT(furthest, 36.1f);
    EXPECT_GT(walker->transform().position().y, 7);  // still up on its floor
}

}  // namespace
