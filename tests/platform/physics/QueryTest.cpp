/*
 * Runs the static Physics2D queries, the touching checks on a collider and the reported bounds
 * against small scenes whose answers can be worked out by hand. A test starts from freshPhysics,
 * directly or through makeRow, because the queries take no world argument and act on shared engine
 * state. Objects are then built, a step carries their settings into physics, and the queries
 * follow. Deactivating an object is the exception: the tests expect it to count without another
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "PhysicsTestSupport.h"

using namespace eng;
using namespace phystest;

namespace {

// Walls A (layer 1), B (layer 2) and trigger T (layer 3) along +x, each 1 wide and 4 tall.
struct Row {
    Object* a;
    Object* b;
    Object* t;
};

// The walls span x 2.5 to 3.5, 5.5 to 6.5 and 8.5 to 9.5, with y from -2 to 2, so the gaps between
// them are 2 wide. The distances and overlaps expected below come from these faces. The step
// follows the layer changes, so the queries start from a settled scene.
Row makeRow() {
    freshPhysics();
    Row r{staticBox("A", {3, 0}, {1, 4}), staticBox("B", {6, 0}, {1, 4}), staticBox("T", {9, 0}, {1, 4}, true)};
    r.a->setLayer(1);
    r.b->setLayer(2);
    r.t->setLayer(3);
    steps(1);
    return r;
}

// A null collider becomes "-", which lets the tables state a miss as a name. No object in these
// tests may be called "-".
std::string nameOf(const Collider2D* c) { return c ? c->gameObject().name() : "-"; }

}  // namespace

TEST(Queries, RaycastReturnsTheNearestHitInTheMask) {
    makeRow();
    struct Case {
        Vector2 origin;
        float distance;
        int mask;
        const char* hit;
        // Not read when the expected hit is "-", since the loop moves on after a miss.
        float hitDistance;
    };
    const float inf = Mathf::Infinity;
    // Distances run from the origin to the near face: B is 6 - 0.5 = 5.5 away. A wall outside the
    // mask does not block the ray, so from x = 3, inside A, a ray for layer 2 alone travels 5.5 -
    // 3 = 2.5.
    const Case cases[] = {
        {{0, 0}, inf, Physics2D::AllLayers, "A", 2.5f},
        {{0, 0}, inf, 1 << 2, "B", 5.5f},
        {{0, 0}, inf, 1 << 3, "T", 8.5f},  // triggers are seen
        {{0, 0}, inf, (1 << 2) | (1 << 3), "B", 5.5f},
        {{0, 0}, 2.0f, Physics2D::AllLayers, "-", 0},
        {{0, 0}, 2.6f, Physics2D::AllLayers, "A", 2.5f},
        {{0, 0}, inf, 1 << 5, "-", 0},
        {{3, 0}, inf, Physics2D::AllLayers, "A", 0.0f},  // starts inside A
        {{3, 0}, inf, 1 << 2, "B", 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin << " mask " << c.mask << " distance " << c.distance);
        // The direction has length 2 on purpose. Distances must still be in world units: A is
        // expected at 2.5, not at 1.25 direction lengths.
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, {2, 0}, c.distance, c.mask);
        EXPECT_EQ(nameOf(hit.collider), c.hit);
        EXPECT_EQ(static_cast<bool>(hit), c.hit[0] != '-');
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
        EXPECT_NEAR(hit.point.x, c.origin.x + c.hitDistance, 1e-4f);
        // This holds for the ray that starts inside A too: its normal points back against the ray.
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
        // The fraction is relative to the maximum distance, for example 2.5 / 2.6, or about 0.96.
        // An infinite ray has no useful ratio to compare.
        if (std::isfinite(c.distance)) {
            EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, 1e-4f);
        }
    }
    // A's face is at 2.5, so a segment ending at 4 crosses it and one ending at 2 stops 0.5 short.
    // A ray without a direction hits nothing.
    EXPECT_EQ(nameOf(Physics2D::Linecast({0, 0}, {4, 0}).collider), "A");
    EXPECT_EQ(nameOf(Physics2D::Linecast({0, 0}, {2, 0}).collider), "-");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

TEST(Queries, InactiveObjectsAreSkipped) {
    Row r = makeRow();
    // No step runs between the switch and the queries, so both turning off and turning on must
    // take effect at once.
    r.a->SetActive(false);
    EXPECT_EQ(nameOf(Physics2D::Raycast({0, 0}, {1, 0}).collider), "B");
    EXPECT_EQ(nameOf(Physics2D::OverlapPoint({3, 0})), "-");
    r.a->SetActive(true);
    EXPECT_EQ(nameOf(Physics2D::Raycast({0, 0}, {1, 0}).collider), "A");
}

TEST(Queries, OverlapsRespectMasksAndComeInCreationOrder) {
    makeRow();
    auto names = [](const std::vector<Collider2D*>& v) {
        std::vector<std::string> out;
        for (auto* c : v) out.push_back(nameOf(c));
        return out;
    };
    using Names = std::vector<std::string>;
    // The facing sides of A and B, at 3.5 and 5.5, are both 1.0 from the centre. Radius 1.6
    // therefore reaches both and 0.9 neither; with the tie, the single-result call returns A,
    // which was created first.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({4.5f, 0}, 1.6f)), (Names{"A", "B"}));
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({4.5f, 0}, 1.6f, 1 << 2)), Names{"B"});
    EXPECT_EQ(nameOf(Physics2D::OverlapCircle({4.5f, 0}, 1.6f)), "A");
    EXPECT_EQ(nameOf(Physics2D::OverlapCircle({4.5f, 0}, 0.9f)), "-");
    // Unturned, the box spans x 5.5 to 9.5 and covers B and T. Turned by 90 degrees it spans 7 to
    // 8, inside the gap from 6.5 to 8.5.
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({7.5f, 0}, {4, 1}, 0)), (Names{"B", "T"}));
    EXPECT_EQ(nameOf(Physics2D::OverlapBox({7.5f, 0}, {4, 1}, 90)), "-");  // turned upright it fits the gap
    EXPECT_EQ(nameOf(Physics2D::OverlapBox({7.5f, 0}, {4, 1}, 0, 1 << 1)), "-");
    EXPECT_EQ(nameOf(Physics2D::OverlapPoint({9, 1.9f})), "T");
    EXPECT_EQ(nameOf(Physics2D::OverlapPoint({9, 1.9f}, 1 << 2)), "-");
}

TEST(Queries, TouchingLayersFollowContacts) {
    freshPhysics();
    Object* ground = staticBox("Ground", {0, 0}, {20, 1});
    Object* zone = staticBox("Zone", {0, 1}, {4, 2}, true);
    Object* wall = staticBox("Wall", {8, 2}, {1, 4});
    // The crate's underside starts at 0.7 and the ground's top is at 0.5, so it lands well within
    // the 30 steps while overlapping the zone.
    Object* crate = bodyBox("Crate", {0, 1.2f});
    zone->setLayer(3);
    wall->setLayer(1);
    crate->setLayer(4);
    steps(30);
    const Collider2D& c = *box(crate);
    EXPECT_TRUE(c.IsTouching(*box(ground)));
    EXPECT_TRUE(c.IsTouching(*box(zone)));
    EXPECT_FALSE(c.IsTouching(*box(wall)));
    EXPECT_TRUE(c.IsTouchingLayers());
    EXPECT_TRUE(c.IsTouchingLayers(1 << 0));
    EXPECT_TRUE(c.IsTouchingLayers(1 << 3));
    EXPECT_FALSE(c.IsTouchingLayers(1 << 1));
    EXPECT_TRUE(box(ground)->IsTouchingLayers(1 << 4));
    // The zone and the wall also overlap the ground, but all three are static and make no contact
    // with one another. The crate's layer is therefore the only one the ground reports.
    EXPECT_FALSE(box(ground)->IsTouchingLayers(~(1 << 4)));
    // No step follows, so the contact must end with the deactivation itself.
    zone->SetActive(false);
    EXPECT_FALSE(c.IsTouchingLayers(1 << 3));
}

TEST(Queries, ShapesFollowScaleOffsetAndMirroring) {
    struct Case {
        const char* name;
        std::function<Collider2D*(World&)> make;
        // Centre and size describe the axis-aligned world bounds, after scale, rotation and
        // parents are applied.
        Vector2 centre;
        Vector2 size;
    };
    const Case cases[] = {
        {"scaled box with offset",
         [](World& w) {
             Object* o = w.CreateObject("O");
             o->transform().setLocalScale({2, 3, 1});
             auto* b = o->AddComponent<BoxCollider2D>();
             // The offset is scaled along with the shape: 1 x 2 puts the centre at x = 2.
             b->offset = {1, 0};
             return b;
         },
         {2, 0}, {2, 3}},
        {"half turn about y mirrors the offset",
         [](World& w) {
             Object* o = w.CreateObject("O");
             o->transform().setEulerAngles({0, 180, 0});
             auto* b = o->AddComponent<BoxCollider2D>();
             b->offset = {1, 0.5f};
             return b;
         },
         {-1, 0.5f}, {1, 1}},
        {"negative x scale mirrors too",
         [](World& w) {
             Object* o = w.CreateObject("O");
             // The sign moves the offset to 1 x -2 = -2, while the size stays positive at 2.
             o->transform().setLocalScale({-2, 1, 1});
             auto* b = o->AddComponent<BoxCollider2D>();
             b->offset = {1, 0};
             return b;
         },
         {-2, 0}, {2, 1}},
        {"quarter turn about z",
         [](World& w) {
             Object* o = w.CreateObject("O");
             o->transform().setPosition({1, 1, 0});
             o->transform().setEulerAngles({0, 0, 90});
             auto* b = o->AddComponent<BoxCollider2D>();
             b->size = {2, 1};
             return b;
         },
         {1, 1}, {1, 2}},
        {"circle takes the larger scale",
         [](World& w) {
             Object* o = w.CreateObject("O");
             o->transform().setLocalScale({2, 3, 1});
             return o->AddComponent<CircleCollider2D>();
         },
         {0, 0}, {3, 3}},
        {"child of a scaled parent",
         [](World& w) {
             Object* p = w.CreateObject("P");
             p->transform().setPosition({5, 0, 0});
             p->transform().setLocalScale({2, 2, 1});
             Object* o = w.CreateObject("O", p);
             // The parent's scale stretches the local position as well: 5 + 1 x 2 = 7.
             o->transform().setLocalPosition({1, 0, 0});
             return o->AddComponent<BoxCollider2D>();
         },
         {7, 0}, {2, 2}},
        {"child collider on a turned body",
         [](World& w) {
             Object* p = w.CreateObject("P");
             p->transform().setEulerAngles({0, 0, 90});
             // Static, so gravity cannot move the body during the step before the bounds are read.
             // The quarter turn takes the child from (2, 0) to (0, 2) and swaps its width and
             // height.
             p->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
             Object* o = w.CreateObject("O", p);
             o->transform().setLocalPosition({2, 0, 0});
             auto* b = o->AddComponent<BoxCollider2D>();
             b->size = {1, 0.5f};
             return b;
         },
         {0, 2}, {0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World& w = freshPhysics();
        Collider2D* col = c.make(w);
        steps(1);
        const Bounds2D b = col->bounds();
        EXPECT_NEAR(b.center().x, c.centre.x, 1e-4f);
        EXPECT_NEAR(b.center().y, c.centre.y, 1e-4f);
        EXPECT_NEAR(b.size().x, c.size.x, 1e-4f);
        EXPECT_NEAR(b.size().y, c.size.y, 1e-4f);
    }
}

TEST(Queries, RuntimeShapeAndScaleChangesApplyAtTheNextStep) {
    World& w = freshPhysics();
    Object* o = w.CreateObject("O");
    auto* b = o->AddComponent<BoxCollider2D>();
    steps(1);
    b->size = {3, 1};
    // Bounds still describe the old shape here; the new size counts from the next step.
    EXPECT_NEAR(b->bounds().size().x, 1.0f, 1e-4f);
    steps(1);
    EXPECT_NEAR(b->bounds().size().x, 3.0f, 1e-4f);
    o->transform().setLocalScale({1, 2, 1});
    o->transform().setPosition({4, 0, 0});
    steps(1);
    EXPECT_NEAR(b->bounds().size().y, 2.0f, 1e-4f);
    EXPECT_NEAR(b->bounds().center().x, 4.0f, 1e-4f);
    // The box now spans x 2.5 to 5.5 and y -1 to 1. The point lies near a corner, so it is found
    // only if size, scale and position have all been applied.
    EXPECT_EQ(Physics2D::OverlapPoint({5.4f, 0.9f}), b);
}

// Queries with input Box2D would assert on (non-finite, or a ray that rounds to zero length far
// from the origin) find nothing instead of aborting the game.
TEST(Queries, NonFiniteAndDegenerateInputFindsNothing) {
    makeRow();
    const float inf = Mathf::Infinity, nan = std::numeric_limits<float>::quiet_NaN();
    struct Ray {
        Vector2 origin, direction;
        float distance;
    };
    // Near 3.2e9 neighbouring floats are 256 apart, so adding 1 gives back the same number and the
    // ray has no length. The square of 1e-30 underflows to zero in float, which defeats a plain
    // length calculation.
    const Ray rays[] = {
        {{nan, 0}, {1, 0}, 10},   {{0, inf}, {1, 0}, 10},     {{0, 0}, {nan, 0}, 10},  {{0, 0}, {inf, 0}, 10},
        {{0, 0}, {1, 0}, nan},    {{0, -3.2e9f}, {0, 1}, 1},  {{3e38f, 0}, {1, 0}, inf}, {{0, 0}, {1e-30f, 0}, 10},
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(testing::Message() << r.origin.x << "," << r.origin.y << " dir " << r.direction.x << " d " << r.distance);
        EXPECT_FALSE(Physics2D::Raycast(r.origin, r.direction, r.distance));
    }
    EXPECT_FALSE(Physics2D::Linecast({0, -3.2e9f}, {0, -3.2e9f + 1}));
    EXPECT_EQ(Physics2D::OverlapCircle({nan, 0}, 1), nullptr);
    // The centre lies inside A, so an ordinary radius would find it; the empty result comes from
    // the infinite radius alone.
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, inf), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({3, 0}, {inf, 1}, 0), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({3, 0}, {1, 1}, nan), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({nan, nan}), nullptr);
    EXPECT_EQ(nameOf(Physics2D::Raycast({0, 0}, {1, 0}).collider), "A") << "ordinary rays still hit";
}

// A body thrown to absurd speed by its gravity scale: the world keeps stepping and querying.
TEST(Queries, ABodyFallingAtAbsurdSpeedDoesNotStopTheWorld) {
    freshPhysics();
    Object* o = bodyBox("Rock", {0, 0});
    // Close to float's maximum of about 3.4e38, so multiplying it by gravity goes out of range.
    rb(o)->gravityScale = 3e38f;
    // Nothing is asserted on the results: the test passes by getting through the loop without an
    // abort or a hang. The position goes into the queries unchecked, however extreme it has
    // become.
    for (int i = 0; i < 20; ++i) {
        steps(1);
        const Vector3 p = pos(o);
        Physics2D::Raycast({p.x, p.y}, {0, -1}, 1);
        Physics2D::OverlapCircle({p.x, p.y}, 0.5f);
    }
}
