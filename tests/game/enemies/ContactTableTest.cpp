#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "EnemyYard.h"
#include "bosses/Boss3.h"
#include "enemies/MonkeyMonsterControl.h"
#include "enemies/BatMonsterController.h"
#include "enemies/BeeHomeControl.h"
#include "enemies/AmazingMonster.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

// What the hero meets at each kind of enemy, played on the shipped prefabs in a fixture level.
// Adding a kind: one entry in kKinds (its prefab name and what each case does), nothing else.

namespace {

using enemytest::Yard;

enum class Outcome { none, hurts, dies };

std::string name(Outcome o) { return o == Outcome::none ? "none" : o == Outcome::hurts ? "hurts" : "dies"; }

struct Kind {
    const char* prefab;
    Outcome stomp;       // the hero comes down on top of it
    Outcome side;        // the hero walks into it
    Outcome again;       // and walks into it again once the hurt state has ended
    bool triggerAfterHit;  // its own collider is a trigger after the side hit
    bool shot;           // a hero bullet kills it (and goes back to the pool)
    bool hazard;         // touching a "Huc" hazard kills it
    Outcome shield;      // the hero walks into it with the undying shield on
    Outcome dead;        // the hero touches it while it is dying
    // Optional: silences a kind's own attacks that would blur the contact under test.
    std::function<void(eng::Component&)> quiet = nullptr;
    float standAt = 1.0f;  // height of its position above the floor (its band is this +- 0.2)
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.prefab; }

using O = Outcome;
const Kind kKinds[] = {
    {"Mushroom", O::dies, O::hurts, O::hurts, true, true, true, O::dies, O::none},
    {"BuleMushroom", O::hurts, O::hurts, O::hurts, false, true, true, O::dies, O::none},
    {"Roller", O::dies, O::hurts, O::hurts, false, true, false, O::dies, O::none},
    {"BallMonster", O::hurts, O::hurts, O::hurts, true, true, false, O::hurts, O::hurts},
    {"Frog", O::dies, O::hurts, O::hurts, false, true, true, O::dies, O::none},
    // Flying kinds are brought down to the hero's height; the dead bat's box stays solid, and its
    // solid touch hurts whether alive or not, as the bee's sting and the hive's touch do.
    {"Bat", O::dies, O::hurts, O::hurts, false, true, true, O::dies, O::hurts,
     [](eng::Component& c) {
         auto& bat = static_cast<BatMonsterController&>(c);
         bat.minY = bat.maxY = Yard::kFloorTop + 0.3f;
         bat.vX = bat.vY = 0;
     }},
    {"Bee", O::dies, O::hurts, O::hurts, true, true, false, O::hurts, O::hurts,
     [](eng::Component& c) { c.transform().setPosition({c.transform().position().x, Yard::kFloorTop + 0.4f, 0}); }},
    {"BeeHome", O::hurts, O::hurts, O::hurts, true, true, false, O::hurts, O::hurts,
     [](eng::Component& c) { static_cast<BeeHomeControl&>(c).isGen = false; }},
    // Held in the air short of the floor, where it would hatch and be put away.
    {"BossBeeHome", O::hurts, O::hurts, O::hurts, false, false, false, O::hurts, O::hurts,
     [](eng::Component& c) { c.gameObject().GetComponent<eng::Rigidbody2D>()->setKinematic(true); }},
    {"Chicken", O::dies, O::hurts, O::hurts, false, true, true, O::dies, O::none},
    // Hangs where it is put; its bananas are left out here (the banana has tests of its own).
    {"Monkey", O::none, O::none, O::none, false, true, false, O::none, O::none,
     [](eng::Component& c) { static_cast<MonkeyMonsterControl&>(c).banana.reset(); }},
    {"Spider", O::dies, O::hurts, O::hurts, false, true, false, O::dies, O::none, nullptr, 0.6f},
    {"TreeMonster", O::hurts, O::hurts, O::hurts, true, true, false, O::dies, O::hurts, nullptr, 0.0f},
    {"MudMonster", O::hurts, O::hurts, O::hurts, true, true, false, O::dies, O::hurts, nullptr, 0.3f},
    {"FlowerEnemy", O::hurts, O::hurts, O::hurts, false, true, false, O::dies, O::none, nullptr, 0.0f},
    // Woken by hand (its zone does it in a level) and held still: its charge would carry it off.
    {"AmazingMonster", O::hurts, O::hurts, O::hurts, true, false, false, O::dies, O::hurts,
     [](eng::Component& c) {
         c.gameObject().SetActive(true);
         static_cast<AmazingMonster&>(c).speed = 0;
     },
     0.0f},
    // Bosses cannot be stomped, a bullet costs them one blood (no kill), the shield does not help.
    // Boss 1 hovers where it is put; its body, falling when beaten, still hurts. Bosses 2 and 3
    // stand on their feet and move the hero to the hurt layer when beaten, so their bodies reach
    // it no more.
    {"Boss1", O::hurts, O::hurts, O::hurts, false, false, false, O::hurts, O::hurts},
    {"Boss2", O::hurts, O::hurts, O::hurts, false, false, false, O::hurts, O::none, nullptr, 0.0f},
    {"Boss3", O::hurts, O::hurts, O::hurts, false, false, false, O::hurts, O::none,
     [](eng::Component& c) { static_cast<Boss3&>(c).timeChageState = 1000; }, 0.0f},
};

class ContactTable : public ::testing::TestWithParam<Kind> {
protected:
    static constexpr float kEnemyX = 24.0f;

    // The enemy's own component: the one whose class declared the prefab's row.
    eng::Component* enemyComponent(eng::Object& o) {
        for (const auto& c : o.components())
            if (c->type().field("isDie") || c->type().method("Die")) return c.get();
        return nullptr;
    }

    void setField(eng::Component& c, const char* field, float v) {
        struct NoRefs : eng::RefResolver {
            void defer(std::function<void()>) override {}
            eng::Object* resolve(const eng::json&, std::string&) override { return nullptr; }
            void fail(const std::string&, const std::string&) override {}
        } refs;
        std::string err;
        if (const eng::FieldInfo* f = c.type().field(field)) f->set(c, eng::json(v), refs, err);
    }

    // A fresh yard with one enemy of the kind standing on the floor (bounds around it).
    void start() {
        yard.reset();
        yard = std::make_unique<Yard>();
        ASSERT_TRUE(yard->loaded);
        enemy = yard->spawn(GetParam().prefab, kEnemyX, Yard::kFloorTop + GetParam().standAt);
        ASSERT_NE(enemy, nullptr);
        comp = enemyComponent(*enemy);
        ASSERT_NE(comp, nullptr);
        setField(*comp, "minX", kEnemyX - 8);
        setField(*comp, "maxX", kEnemyX + 8);
        setField(*comp, "minY", Yard::kFloorTop + GetParam().standAt - 0.2f);
        setField(*comp, "maxY", Yard::kFloorTop + GetParam().standAt + 0.2f);
        if (GetParam().quiet) GetParam().quiet(*comp);
        yard->placeHero(4, Yard::kFloorTop);
        yard->frames(30);
    }

    eng::Vector3 enemyAt() const { return enemy->transform().position(); }

    // Runs frames (each after `each`) until a kill is counted or blood is lost, or time runs out.
    Outcome watch(double seconds, const std::function<void()>& each = [] {}) {
        const int kills = yard->kills(), blood = yard->blood();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            each();
            yard->frames(1);
            if (yard->kills() != kills) return Outcome::dies;
            if (yard->blood() != blood) return Outcome::hurts;
        }
        return Outcome::none;
    }

    // Holds the arrow key towards the enemy, turning when it has passed.
    Outcome walkInto(double seconds) {
        eng::Key held = eng::Key::Count;
        Outcome o = watch(seconds, [&] {
            const eng::Key toward =
                enemyAt().x > yard->heroObj->transform().position().x ? eng::Key::Right : eng::Key::Left;
            if (toward == held) return;
            if (held != eng::Key::Count) yard->hold(held, false);
            yard->hold(toward, true);
            held = toward;
        });
        if (held != eng::Key::Count) yard->hold(held, false);
        yard->frames(1);
        return o;
    }

    eng::Collider2D* ownCollider() { return enemy->GetComponent<eng::Collider2D>(); }

    void TearDown() override { EXPECT_TRUE(warnings.lines.empty()) << warnings.joined(); }

    enemytest::Warnings warnings;
    std::unique_ptr<Yard> yard;
    eng::Object* enemy = nullptr;
    eng::Component* comp = nullptr;
};

TEST_P(ContactTable, Stomp) {
    start();
    const eng::Vector3 p = enemyAt();
    yard->placeHero(p.x, p.y + 1.4f);
    yard->heroBody().setVelocity({0, -3});
    const Outcome o = watch(1.0, [&] {
        // Keeps the hero over the enemy while it walks.
        eng::Vector3 h = yard->heroObj->transform().position();
        if (h.y > enemyAt().y + 1.0f) yard->heroObj->transform().setPosition({enemyAt().x, h.y, 0});
    });
    EXPECT_EQ(name(o), name(GetParam().stomp));
    if (o == Outcome::dies) {
        yard->frames(2);
        EXPECT_GT(yard->heroBody().velocity().y, 3.0f) << "the hero bounces off";
        EXPECT_EQ(yard->blood(), 3);
    }
}

TEST_P(ContactTable, SideHitThenAgainOnceTheHurtStateEnds) {
    start();
    yard->placeHero(enemyAt().x - 3.0f, Yard::kFloorTop);
    EXPECT_EQ(name(walkInto(2.0)), name(GetParam().side));
    if (GetParam().side != Outcome::hurts) return;
    ASSERT_NE(ownCollider(), nullptr);
    EXPECT_EQ(ownCollider()->isTrigger, GetParam().triggerAfterHit);
    // Steps back out of reach (a ball pushes the hero through itself) while the hurt state lasts.
    yard->frames(30);
    yard->placeHero(enemyAt().x - 3.0f, Yard::kFloorTop);
    yard->frames(50);
    ASSERT_FALSE(yard->hero->isBleed);
    const eng::Vector3 p = enemyAt();
    EXPECT_GT(p.y, Yard::kFloorTop - 0.2f) << "the enemy is still standing on the floor";
    EXPECT_EQ(name(walkInto(6.0)), name(GetParam().again));
}

TEST_P(ContactTable, HeroBulletAndHazard) {
    start();
    eng::Object* bullet = yard->spawn("Bullet", enemyAt().x, enemyAt().y);
    ASSERT_NE(bullet, nullptr);
    const Outcome shot = watch(0.2);
    EXPECT_EQ(shot == Outcome::dies, GetParam().shot);
    if (GetParam().shot) {
        EXPECT_FALSE(bullet->activeSelf()) << "the bullet goes back to the pool";
    }

    start();
    ASSERT_NE(yard->spawn("Spikes", enemyAt().x, enemyAt().y - 0.2f), nullptr);
    EXPECT_EQ(watch(0.2) == Outcome::dies, GetParam().hazard);
}

TEST_P(ContactTable, ShieldAndDyingEnemy) {
    start();
    yard->hero->isUnDying = true;
    yard->placeHero(enemyAt().x - 3.0f, Yard::kFloorTop);
    EXPECT_EQ(name(walkInto(2.0)), name(GetParam().shield));

    start();
    const eng::MethodInfo* die = comp->type().method("Die");
    ASSERT_NE(die, nullptr);
    std::string err;
    die->call(*comp, "", err);
    yard->frames(2);
    const eng::Vector3 p = enemyAt();
    yard->placeHero(p.x, p.y - 0.3f);
    const Outcome o = watch(0.1);
    EXPECT_EQ(name(o == Outcome::dies ? Outcome::none : o), name(GetParam().dead));
}

INSTANTIATE_TEST_SUITE_P(ShippedKinds, ContactTable, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& i) { return std::string(i.param.prefab); });

}  // namespace
