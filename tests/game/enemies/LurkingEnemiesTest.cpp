#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enemies/ActiveAmazingMonster.h"
#include "enemies/AmazingMonster.h"
#include "enemies/FlowerEnemy.h"
#include "enemies/MudMonsterController.h"
#include "enemies/SpiderMonsterController.h"
#include "enemies/TreeMonsterController.h"
#include "game/objects/FixtureLevel.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "player/ObjectPooler.h"

using leveltest::FixtureLevel;

namespace {

// lurking_enemies.tmj (tools/levelcheck/fixtures_lurking.py): ground top at y = 3, the lurking
// enemies one after another from the left.
constexpr float kGroundY = 3;

struct Lurking : FixtureLevel {
    Lurking() : FixtureLevel("lurking_enemies.tmj") {}

    int kills() const { return eng::PlayerPrefs::GetInt("EnemyKilled"); }
    int blood() const { return control->blood; }

    // A bullet from the hero's pool, dropped onto the object's middle (offset up from its position).
    eng::Object* shoot(eng::Object* target, float up = 0) {
        eng::Object* shot = find("BulletPooler")->GetComponent<ObjectPooler>()->getPoolObject();
        const eng::Vector3 at = target->transform().position();
        shot->transform().setPosition({at.x, at.y + up, 0});
        shot->SetActive(true);
        return shot;
    }
    // Runs frames until pred holds; false after maxFrames.
    template <typename P>
    bool until(P pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            frames(1);
        }
        return pred();
    }
    void shieldOn() { hero->isUnDying = true; }
    // The hero is parked far from everything with its hurt state over.
    void park() {
        placeHero(5, kGroundY);
        seconds(1.5);
    }
};

float y(eng::Object* o) { return o->transform().position().y; }
float x(eng::Object* o) { return o->transform().position().x; }

// ---- spider: at x = 12.5, climbing between 3.4 and 9 under a web knot at y = 10 ----

TEST(Spider, ClimbsItsBandAtFiveUnitsASecondRestingASecondAtEachEndOnItsThread) {
    Lurking L;
    ASSERT_TRUE(L.loaded);
    auto* spider = L.get<SpiderMonsterController>("Spider");
    ASSERT_NE(spider, nullptr);
    eng::Object* s = &spider->gameObject();
    // Sampled over two full cycles: where it went and how long it stayed on each bound.
    float lo = 1e9f, hi = -1e9f;
    int framesAtTop = 0, framesAtBottom = 0;
    float fastest = 0, last = y(s);
    for (int i = 0; i < 60 * 8; ++i) {
        L.frames(1);
        lo = std::min(lo, y(s));
        hi = std::max(hi, y(s));
        framesAtTop += y(s) >= spider->maxY - 1e-4f;
        framesAtBottom += y(s) <= spider->minY + 1e-4f;
        if (last > spider->minY + 0.2f && last < spider->maxY - 0.2f)
            fastest = std::max(fastest, std::abs(y(s) - last) * 60);
        last = y(s);
    }
    // The step that reaches a bound may overshoot it by part of a step; the next frame clamps it.
    EXPECT_NEAR(lo, 3.4f, 5.0f / 60);
    EXPECT_NEAR(hi, 9.0f, 5.0f / 60);
    EXPECT_NEAR(fastest, 5.0f, 0.05f);
    // About 1 s per rest, twice at each end in seven seconds (a 4.2 s cycle).
    EXPECT_NEAR(framesAtTop / 2.0, 60, 8);
    EXPECT_NEAR(framesAtBottom / 2.0, 60, 8);

    auto* thread = spider->lineRenderer.get();
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->gameObject().name(), "Line");
    EXPECT_EQ(thread->gameObject().tag(), "Line");
    EXPECT_EQ(thread->gameObject().parent(), s);
    EXPECT_EQ(thread->sortingLayerName, "Control");
    EXPECT_TRUE(thread->useWorldSpace);
    EXPECT_FLOAT_EQ(thread->startWidth, 0.05f);
    const eng::Vector3 knot = L.find("SpiderAnchor")->transform().position();
    EXPECT_NEAR(thread->GetPosition(0).y, knot.y, 1e-4f);
    EXPECT_NEAR(thread->GetPosition(1).y, y(s) + 0.2f, 0.1f) << "follows the spider (one frame behind at most)";
}

TEST(Spider, StompedItDiesLosesItsThreadAtOnceAndFallsThroughTheLevelWhileTheHeroBounces) {
    Lurking L;
    auto* spider = L.get<SpiderMonsterController>("Spider");
    eng::Object* s = &spider->gameObject();
    ASSERT_TRUE(L.until([&] { return y(s) <= spider->minY; }, 240));
    // The hero drops onto it from a little above its probe.
    L.hero->transform().setPosition({x(s), y(s) + 1.6f, 0});
    L.heroBody().setVelocity({0, -3});
    ASSERT_TRUE(L.until([&] { return spider->isDie; }, 30));
    EXPECT_EQ(L.kills(), 1);
    eng::Ref<eng::Object> thread(s->child(0));
    L.frames(1);
    EXPECT_FALSE(thread) << "the thread went with the kill's frame";
    L.frames(3);
    EXPECT_GT(L.heroBody().velocity().y, 3.0f) << "bounced";
    EXPECT_EQ(L.blood(), 3);
    eng::Ref<eng::Object> gone(s);
    L.frames(40);
    ASSERT_TRUE(gone);
    EXPECT_LT(y(s), kGroundY - 1.0f) << "falls through the ground, no longer held by its band";
    L.seconds(1.0);
    EXPECT_FALSE(gone);
    EXPECT_EQ(L.kills(), 1);
}

TEST(Spider, ShotWhileRestingItDiesTheSameWayWithoutABounceAndASecondBulletCountsNoSecondKill) {
    Lurking L;
    auto* spider = L.get<SpiderMonsterController>("Spider");
    eng::Object* s = &spider->gameObject();
    ASSERT_TRUE(L.until([&] { return y(s) >= spider->maxY; }, 10));
    L.frames(10);
    ASSERT_FALSE(spider->isMove) << "resting at the top";
    eng::Ref<eng::Object> thread(s->child(0));
    eng::Object* first = L.shoot(s);
    L.frames(3);
    EXPECT_TRUE(spider->isDie);
    EXPECT_FALSE(first->activeSelf()) << "the bullet goes back to the pool";
    EXPECT_FALSE(thread);
    EXPECT_LT(L.heroBody().velocity().y, 0.5f) << "no bounce";
    eng::Object* second = L.shoot(s);
    L.frames(3);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(L.kills(), 1);
}

TEST(Spider, TouchingItCostsBloodAndPushesTheHeroRightButTheShieldKillsIt) {
    for (bool shield : {false, true}) {
        SCOPED_TRACE(shield ? "shield" : "no shield");
        Lurking L;
        auto* spider = L.get<SpiderMonsterController>("Spider");
        eng::Object* s = &spider->gameObject();
        ASSERT_TRUE(L.until([&] { return y(s) <= spider->minY; }, 240));
        if (shield) L.shieldOn();
        // Walks into it from the right: the push of +1 sends the hero back the way it came.
        L.placeHero(x(s) + 1.0f, kGroundY);
        L.heroBody().setVelocity({-5, 0});
        L.frames(12);
        EXPECT_EQ(spider->isDie, shield);
        EXPECT_EQ(L.blood(), shield ? 3 : 2);
        if (!shield) {
            EXPECT_GT(L.heroPos().x, x(s) + 0.6f);
        }
    }
}

// ---- tree: in the pit at x 18..20, feet between heights 1 and 2.6 ----

TEST(Tree, ClimbsSlowlyWigglesAndShotInMidClimbSinksToItsLowestHeightAndNoFurther) {
    Lurking L;
    auto* tree = L.get<TreeMonsterController>("TreeMonster");
    ASSERT_NE(tree, nullptr);
    eng::Object* t = &tree->gameObject();
    const float y0 = y(t);
    const float sx = t->transform().localScale().x;
    L.seconds(0.5);
    EXPECT_NEAR(y(t) - y0, 0.35f, 0.03f) << "0.7 units a second";
    EXPECT_FLOAT_EQ(t->transform().localScale().x, -sx) << "mirrored once in half a second (every 0.3 s)";
    L.seconds(0.4);
    EXPECT_FLOAT_EQ(t->transform().localScale().x, sx);
    L.shoot(t, 0.7f);
    L.frames(2);
    ASSERT_TRUE(tree->isDie);
    EXPECT_EQ(L.kills(), 1);
    float lowest = 1e9f;
    const float minY = tree->minY;  // read now: the tree is gone once the loop ends
    eng::Ref<eng::Object> alive(t);
    while (alive) {
        lowest = std::min(lowest, y(t));
        L.frames(1);
    }
    EXPECT_NEAR(lowest, minY, 1e-4f);
}

TEST(Tree, TouchHurtsWithoutStoppingTheHeroAHurtHeroIsSparedAndTheShieldKillsIt) {
    Lurking L;
    auto* tree = L.get<TreeMonsterController>("TreeMonster");
    eng::Object* t = &tree->gameObject();
    ASSERT_TRUE(L.until([&] { return y(t) >= tree->maxY; }, 240));
    L.placeHero(x(t) - 0.3f, kGroundY);
    L.frames(2);
    EXPECT_EQ(L.blood(), 2);
    // Still inside it while hurt: nothing more.
    L.placeHero(x(t) + 0.3f, kGroundY);
    L.frames(10);
    EXPECT_EQ(L.blood(), 2);
    L.park();
    L.shieldOn();
    L.placeHero(x(t), kGroundY);
    L.frames(2);
    EXPECT_TRUE(tree->isDie);
    EXPECT_EQ(L.blood(), 2);
}

// ---- mud crawler: one patrolling x 24.5..29.5, one round the 2 x 1 block at x 34..36, y 6..7 ----

TEST(MudCrawler, CirclingABlockItGoesRoundClockwiseWithOneQuarterTurnAtEachCorner) {
    Lurking L;
    auto* mud = L.get<MudMonsterController>("MudMonsterCircling");
    ASSERT_NE(mud, nullptr);
    eng::Object* m = &mud->gameObject();
    // Which side it is on: 0 bottom, 1 left, 2 top, 3 right (clockwise order, from the start).
    auto side = [&] {
        const eng::Vector3 p = m->transform().localPosition();
        const float e = 1e-3f;
        if (std::abs(p.y - mud->minY) < e && p.x > mud->minX + e && p.x < mud->maxX - e) return 0;
        if (std::abs(p.x - mud->minX) < e && p.y > mud->minY + e && p.y < mud->maxY - e) return 1;
        if (std::abs(p.y - mud->maxY) < e && p.x > mud->minX + e && p.x < mud->maxX - e) return 2;
        if (std::abs(p.x - mud->maxX) < e && p.y > mud->minY + e && p.y < mud->maxY - e) return 3;
        return -1;  // on a corner
    };
    // The rectangle is 2.6 x 1.6 (the block's 2 x 1 pushed out by 0.3): 8.4 units a lap, 10.5 s.
    std::vector<int> visited;
    for (int i = 0; i < 60 * 45; ++i) {
        L.frames(1);
        const int s = side();
        if (s >= 0 && (visited.empty() || visited.back() != s)) visited.push_back(s);
    }
    ASSERT_GE(visited.size(), 16u) << "four laps and more, never stuck on a side";
    for (size_t i = 0; i < visited.size(); ++i) EXPECT_EQ(visited[i], static_cast<int>(i % 4)) << "step " << i;
    // Exactly one quarter turn per corner: the facing is a whole number of quarter turns about z.
    const float turns = m->transform().localEulerAngles().z / 90.0f;
    EXPECT_NEAR(turns, std::round(turns), 1e-3f);
}

TEST(MudCrawler, APatrolWithSpeedZeroInTheDataPatrolsAtPointEightUnitsASecondWithinItsBounds) {
    Lurking L;
    auto* mud = L.get<MudMonsterController>("MudMonster");
    ASSERT_NE(mud, nullptr);
    EXPECT_FLOAT_EQ(mud->speed, 0.8f);
    eng::Object* m = &mud->gameObject();
    const float x0 = x(m);
    L.seconds(1.0);
    EXPECT_NEAR(x0 - x(m), 0.8f, 0.02f) << "walks left first";
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60 * 14; ++i) {
        L.frames(1);
        lo = std::min(lo, x(m));
        hi = std::max(hi, x(m));
    }
    EXPECT_NEAR(lo, mud->minX, 0.02f);
    EXPECT_NEAR(hi, mud->maxX, 0.02f);
    EXPECT_NEAR(y(m), kGroundY + 0.3f, 1e-4f) << "keeps to its floor";
}

TEST(MudCrawler, TouchHurtsAShotKillsItAndTheDeadCrawlerFallsAway) {
    Lurking L;
    auto* mud = L.get<MudMonsterController>("MudMonster");
    eng::Object* m = &mud->gameObject();
    L.placeHero(x(m), kGroundY);
    L.frames(2);
    EXPECT_EQ(L.blood(), 2);
    L.park();
    L.shoot(m);
    L.frames(2);
    EXPECT_TRUE(mud->isDie);
    EXPECT_TRUE(m->GetComponent<eng::BoxCollider2D>()->isTrigger);
    const float at = x(m);
    L.frames(40);
    EXPECT_FLOAT_EQ(x(m), at) << "a dead crawler no longer crawls";
    EXPECT_LT(y(m), kGroundY) << "it falls through the ground";
}

// ---- flower: at x = 42.5 ----

TEST(Flower, FacesTheHeroAndPushesItAwayLevelWithItItFacesRight) {
    struct Case {
        float dx;  // hero x minus flower x
        float rotationY;
        int push;
    };
    for (const Case& c : {Case{-3, 0, -1}, Case{0, 1, 1}, Case{3, 1, 1}}) {
        SCOPED_TRACE(c.dx);
        Lurking L;
        auto* flower = L.get<FlowerEnemy>("FlowerEnemy");
        ASSERT_NE(flower, nullptr);
        const float fx = x(&flower->gameObject());
        L.hero->transform().setPosition({fx + c.dx, kGroundY + 3, 0});
        L.frames(1);
        EXPECT_NEAR(flower->transform().rotation().y, c.rotationY, 1e-6f);
        EXPECT_EQ(flower->BiteDirection(), c.push);
    }
}

TEST(Flower, ABiteCostsBloodAndThrowsTheHeroBackTheShieldOrABulletKillsIt) {
    Lurking L;
    auto* flower = L.get<FlowerEnemy>("FlowerEnemy");
    eng::Object* f = &flower->gameObject();
    auto* anim = f->GetComponent<eng::Animator>();
    // Runs into it from the left.
    L.placeHero(x(f) - 1.2f, kGroundY);
    L.heroBody().setVelocity({5, 0});
    L.frames(10);
    EXPECT_EQ(L.blood(), 2);
    EXPECT_TRUE(anim->IsInState("attack"));
    EXPECT_LT(L.heroBody().velocity().x, 0) << "thrown back left, away from the flower";
    EXPECT_FALSE(flower->isDie);

    L.park();
    L.shieldOn();
    L.placeHero(x(f) + 1.2f, kGroundY);
    L.heroBody().setVelocity({-5, 0});
    L.frames(10);
    EXPECT_TRUE(flower->isDie);
    EXPECT_EQ(L.blood(), 2);
    EXPECT_EQ(L.kills(), 1);
}

TEST(Flower, ShotItDiesTheStandardWayAndFallsThroughTheGround) {
    Lurking L;
    auto* flower = L.get<FlowerEnemy>("FlowerEnemy");
    eng::Object* f = &flower->gameObject();
    eng::Object* shot = L.shoot(f, 0.8f);
    L.frames(2);
    EXPECT_TRUE(flower->isDie);
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_TRUE(flower->myCollider->isTrigger);
    EXPECT_TRUE(f->GetComponent<eng::Animator>()->IsInState("die"));
    L.frames(50);
    EXPECT_LT(y(f), kGroundY - 0.5f);
}

// ---- amazing monster: its zone at x 50..52, the monster waiting at x = 66.5 ----

TEST(AmazingMonster, WaitsUntilTheHeroEntersItsZoneThenChargesLeftAQuarterUnitAFrameAndEnteringAgainDoesNothing) {
    Lurking L;
    eng::Object* monster = L.world().FindIncludingInactive("AmazingMonster");
    ASSERT_NE(monster, nullptr);
    EXPECT_FALSE(monster->activeSelf());
    const float x0 = x(monster);
    L.placeHero(48, kGroundY);
    EXPECT_FALSE(monster->activeSelf());
    L.placeHero(51, kGroundY);
    EXPECT_TRUE(monster->activeSelf());
    const float x1 = x(monster);
    EXPECT_LT(x1, x0);
    L.frames(10);
    EXPECT_NEAR(x1 - x(monster), 2.5f, 1e-3f);
    // Out and in again: it keeps its pace.
    L.placeHero(45, kGroundY);
    L.placeHero(51, kGroundY);
    const float x2 = x(monster);
    L.frames(4);
    EXPECT_NEAR(x2 - x(monster), 1.0f, 1e-3f);
}

TEST(AmazingMonster, ItHurtsTheHeroBulletsPassItAndOnlyTheShieldKillsIt) {
    Lurking L;
    eng::Object* monster = L.world().FindIncludingInactive("AmazingMonster");
    auto* am = monster->GetComponent<AmazingMonster>();
    L.placeHero(51, kGroundY);
    // Stands still in its way: hit once (the hurt state spares it the rest of the pass).
    ASSERT_TRUE(L.until([&] { return x(monster) < 49; }, 120));
    EXPECT_EQ(L.blood(), 2);
    eng::Object* shot = L.shoot(monster, 0.4f);
    L.frames(2);
    EXPECT_TRUE(shot->activeSelf()) << "a bullet flies through it";
    EXPECT_GT(am->speed, 0);
}

TEST(AmazingMonster, TheShieldKillsItItStopsAndFallsAway) {
    Lurking S;
    eng::Object* m2 = S.world().FindIncludingInactive("AmazingMonster");
    eng::Ref<eng::Object> alive(m2);
    S.shieldOn();
    S.placeHero(51, kGroundY);
    ASSERT_TRUE(S.until([&] { return m2->GetComponent<AmazingMonster>()->speed == 0; }, 120));
    EXPECT_EQ(S.blood(), 3);
    EXPECT_EQ(S.kills(), 1);
    S.seconds(1.6);
    EXPECT_FALSE(alive);
}

}  // namespace
