#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"

using namespace eng;
using namespace phystest;

namespace {

constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;
// A box resting on another floats by Box2D's polygon skins (2 x 0.01 minus slop).
constexpr float kRestTolerance = 0.03f;

struct NullResolver : RefResolver {
    void defer(std::function<void()> fn) override { fn(); }
    Object* resolve(const json&, std::string& e) override {
        e = "no objects here";
        return nullptr;
    }
    void fail(const std::string&, const std::string&) override {}
};

}  // namespace

TEST(Body, FallsAndLandsOnAStaticBox) {
    freshPhysics();
    Object* ground = staticBox("Ground", {0, 0}, {20, 1});
    Object* crate = bodyBox("Crate", {0, 5});
    steps(100);
    EXPECT_NEAR(pos(crate).y, 1.0f, kRestTolerance);
    EXPECT_NEAR(pos(crate).x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb(crate)->velocity().y, 0.0f, 1e-3f);
    EXPECT_EQ(eventsOf("Crate"), std::vector<std::string>{"CE:Ground"});
    EXPECT_EQ(eventsOf("Ground"), std::vector<std::string>{"CE:Crate"});

    // Each side sees the normal pointing from the other towards itself, and the other's
    // velocity relative to its own (the crate hit the ground moving down).
    auto* crateLog = crate->GetComponent<ContactLog>();
    auto* groundLog = ground->GetComponent<ContactLog>();
    EXPECT_TRUE(crateLog->enterRefsRight);
    EXPECT_TRUE(groundLog->enterRefsRight);
    EXPECT_NEAR(crateLog->enterNormal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(groundLog->enterNormal.y, -1.0f, 1e-4f);
    EXPECT_GT(crateLog->enterRelativeVelocity.y, 5.0f);
    EXPECT_LT(groundLog->enterRelativeVelocity.y, -5.0f);
    EXPECT_EQ(crateLog->enterPoints, 2);
    EXPECT_NEAR(crateLog->enterPoint.y, 0.5f, kRestTolerance);
}

TEST(Body, GravityScaleIntegratesExactlyPerStep) {
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        freshPhysics();
        Object* o = bodyBox("Ball", {0, 100});
        rb(o)->gravityScale = scale;
        const int n = 25;
        steps(n);
        // Box2D integrates velocity then position (semi-implicit Euler).
        const float v = -kG * scale * kDt * n;
        const float y = 100.0f - kG * scale * kDt * kDt * n * (n + 1) / 2.0f;
        EXPECT_NEAR(rb(o)->velocity().y, v, 1e-4f);
        EXPECT_NEAR(pos(o).y, y, 1e-3f);
    }

    // Frames of 1/60 s bank time: one second of them is exactly 50 steps.
    freshPhysics();
    Object* o = bodyBox("Ball", {0, 100});
    for (int i = 0; i < 60; ++i) Engine::instance().runFrame(1.0 / 60);
    EXPECT_NEAR(rb(o)->velocity().y, -kG * kDt * 50, 1e-4f);

    // A body floating asleep starts falling when its gravity is switched on.
    rb(o)->gravityScale = 0;
    rb(o)->setVelocity({0, 0});
    steps(60);
    ASSERT_TRUE(rb(o)->IsSleeping());
    rb(o)->gravityScale = 1;
    steps(1);
    EXPECT_NEAR(rb(o)->velocity().y, -kG * kDt, 1e-4f);
}

TEST(Body, ForceAndImpulseUseTheMassFieldWhateverTheShapeArea) {
    struct Case {
        ForceMode2D mode;
        float mass;
        Vector2 size;
        float dvBeforeStep;  // impulses change velocity at once
        float dvAfterStep;
    };
    const Vector2 force{10, -4};
    const Case cases[] = {
        {ForceMode2D::Force, 1.0f, {1, 1}, 0.0f, 0.02f},
        {ForceMode2D::Force, 2.5f, {2, 3}, 0.0f, 0.02f / 2.5f},
        {ForceMode2D::Impulse, 1.0f, {1, 1}, 1.0f, 1.0f},
        {ForceMode2D::Impulse, 4.0f, {0.5f, 0.5f}, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mass);
        freshPhysics();
        Object* o = bodyBox("Box", {0, 0}, c.size);
        rb(o)->mass = c.mass;
        rb(o)->gravityScale = 0;
        rb(o)->AddForce(force, c.mode);
        EXPECT_NEAR(rb(o)->velocity().x, force.x * c.dvBeforeStep, 1e-5f);
        steps(1);
        EXPECT_NEAR(rb(o)->velocity().x, force.x * c.dvAfterStep, 1e-5f);
        EXPECT_NEAR(rb(o)->velocity().y, force.y * c.dvAfterStep, 1e-5f);
        // A force lasts one step only.
        steps(3);
        EXPECT_NEAR(rb(o)->velocity().x, force.x * c.dvAfterStep, 1e-5f);
    }
}

TEST(Body, KinematicSwitchStopsGravityAndPassesStaticsUntilSwitchedBack) {
    freshPhysics();
    staticBox("Ground", {0, 0}, {20, 1});
    Object* o = bodyBox("Lift", {0, 3});
    steps(10);
    const Vector2 v = rb(o)->velocity();
    ASSERT_LT(v.y, -1.0f);
    rb(o)->setKinematic(true);
    EXPECT_TRUE(rb(o)->isKinematic());
    steps(100);
    EXPECT_FLOAT_EQ(rb(o)->velocity().y, v.y);
    EXPECT_LT(pos(o).y, -1.0f);  // went through the ground: non-dynamic bodies never touch
    EXPECT_TRUE(eventsOf("Lift").empty());

    rb(o)->setVelocity({0, 0});
    rb(o)->setKinematic(false);
    steps(1);
    EXPECT_NEAR(rb(o)->velocity().y, -kG * kDt, 1e-5f);
}

TEST(Body, MovePositionArrivesInOneStepAndLeavesVelocityAlone) {
    freshPhysics();
    Object* o = bodyBox("Platform", {0, 0}, {2, 0.5f}, RigidbodyType2D::Kinematic);
    rb(o)->MovePosition({1.5f, 2});
    steps(1);
    EXPECT_FLOAT_EQ(pos(o).x, 1.5f);
    EXPECT_FLOAT_EQ(pos(o).y, 2.0f);
    EXPECT_FLOAT_EQ(rb(o)->velocity().x, 0.0f);
    steps(5);
    EXPECT_FLOAT_EQ(pos(o).x, 1.5f);
}

TEST(Body, TransformMovedByCodeTeleportsTheBody) {
    freshPhysics();
    staticBox("Ground", {0, 0}, {4, 1});
    Object* o = bodyBox("Crate", {0, 2});
    steps(60);
    ASSERT_NEAR(pos(o).y, 1.0f, kRestTolerance);
    // Teleported off the edge while asleep: it must wake and fall.
    o->transform().setPosition({10, 1.0f, 3});
    steps(20);
    EXPECT_FLOAT_EQ(pos(o).x, 10.0f);
    EXPECT_LT(pos(o).y, 0.5f);
    EXPECT_FLOAT_EQ(pos(o).z, 3.0f);  // depth is the transform's own
    EXPECT_NEAR(rb(o)->position().y, pos(o).y, 1e-6f);
}

TEST(Body, HalfTurnAboutYSurvivesEveryStepAndMirrorsTheSpin) {
    freshPhysics();
    staticBox("Ground", {0, 0}, {20, 1});
    Object* hero = bodyBox("Hero", {0, 3});
    // Given as (0, -1, 0, 0) rather than Euler's (0, 1, 0, ~0): the same turn, and it must stay as given.
    hero->transform().setRotation({0, -1, 0, 0});
    rb(hero)->setAngularVelocity(5);  // so the angle is written back every step
    for (int i = 0; i < 80; ++i) {
        steps(1);
        const Vector3 e = hero->transform().eulerAngles();
        ASSERT_NEAR(e.y, 180.0f, 1e-3f) << "step " << i;
        ASSERT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f) << "step " << i;
        ASSERT_LT(hero->transform().rotation().y, -0.99f) << "step " << i;
    }
    EXPECT_NEAR(pos(hero).y, 1.0f, kRestTolerance);

    // Spinning counter-clockwise on screen for 1 s at 90 deg/s: the mirrored right axis
    // (-1, 0) turns to (0, -1), and an offset shape turns with it.
    Object* spinner = bodyBox("Spinner", {0, 20});
    spinner->transform().setEulerAngles({0, 180, 0});
    box(spinner)->offset = {0.5f, 0};
    rb(spinner)->gravityScale = 0;
    rb(spinner)->setAngularVelocity(90);
    steps(50);
    EXPECT_NEAR(rb(spinner)->rotation(), 90.0f, 0.1f);
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 180.0f, 1e-3f);
    const Vector3 right = spinner->transform().right();
    EXPECT_NEAR(right.x, 0.0f, 2e-3f);
    EXPECT_NEAR(right.y, -1.0f, 2e-3f);
    const Vector3 shapeCentre = spinner->transform().TransformPoint({0.5f, 0, 0});
    const Vector2 boundsCentre = box(spinner)->bounds().center();
    EXPECT_NEAR(boundsCentre.x, shapeCentre.x, 2e-3f);
    EXPECT_NEAR(boundsCentre.y, shapeCentre.y, 2e-3f);
}

TEST(Body, FreezeRotationNeverTipsOverAnEdge) {
    for (bool freeze : {false, true}) {
        SCOPED_TRACE(freeze);
        freshPhysics();
        staticBox("Ledge", {0, 0}, {2, 1});
        // Centre 0.3 beyond the ledge's right edge: a free box tips off it.
        Object* o = bodyBox("Crate", {1.3f, 1.2f});
        rb(o)->freezeRotation = freeze;
        steps(1);
        rb(o)->setAngularVelocity(-30);  // a spin must not turn a frozen body either
        steps(59);
        const float z = o->transform().eulerAngles().z;
        const float turned = std::min(z, 360.0f - z);
        if (freeze) {
            EXPECT_NEAR(turned, 0.0f, 1e-4f);
            EXPECT_NEAR(rb(o)->rotation(), 0.0f, 1e-4f);  // the shapes did not turn either
        } else {
            EXPECT_GT(turned, 20.0f);
        }
    }
}

TEST(Body, DynamicChildIsCarriedByAParentMovedInFixedUpdate) {
    freshPhysics();
    Object* platform = bodyBox("Platform", {0, 0}, {4, 0.5f}, RigidbodyType2D::Kinematic);
    auto* mover = platform->AddComponent<Mover>();
    mover->stepPerFixedUpdate = {0.04f, 0.01f, 0};  // 2 units/s right, 0.5 up
    Object* hero = bodyBox("Hero", {0, 0.76f});
    box(hero)->friction = 0;  // so its own slide below is not braked
    hero->setParent(platform);
    steps(100);
    const Vector3 travelled = pos(platform);
    ASSERT_GT(travelled.x, 3.5f);
    // Standing still on the platform: it rode along and stayed on top.
    EXPECT_NEAR(hero->transform().localPosition().x, 0.0f, 0.02f);
    EXPECT_NEAR(pos(hero).x, travelled.x, 0.02f);
    EXPECT_NEAR(pos(hero).y - travelled.y, 0.75f, kRestTolerance);

    // Its own motion adds to the parent's.
    rb(hero)->setVelocity({1, 0});
    const float before = hero->transform().localPosition().x;
    steps(10);
    EXPECT_NEAR(hero->transform().localPosition().x - before, 0.2f, 0.03f);
}

TEST(Body, DynamicChildRidesAKinematicParentMovingByItsOwnVelocity) {
    freshPhysics();
    Object* platform = bodyBox("Platform", {0, 0}, {4, 0.5f}, RigidbodyType2D::Kinematic);
    Object* hero = bodyBox("Hero", {0, 0.76f});
    box(hero)->friction = 0;
    hero->setParent(platform);
    steps(10);
    rb(platform)->setVelocity({2, 0.5f});
    steps(100);
    const Vector3 travelled = pos(platform);
    ASSERT_GT(travelled.x, 3.5f);
    EXPECT_NEAR(pos(hero).x, travelled.x, 0.02f);
    EXPECT_NEAR(pos(hero).y - travelled.y, 0.75f, kRestTolerance);

    // Off the platform it is on its own again.
    hero->setParent(nullptr);
    const float x = pos(hero).x;
    steps(10);
    EXPECT_NEAR(pos(hero).x, x, 0.02f);
}

TEST(Body, AddingAndRemovingABodyAtRunTimeMovesTheColliders) {
    World& w = freshPhysics();
    staticBox("Ground", {0, 0}, {20, 1});
    Object* crate = staticBox("Crate", {0, 4}, {1, 1});
    Object* child = w.CreateObject("Handle", crate);
    child->transform().setLocalPosition({1, 0, 0});
    child->AddComponent<CircleCollider2D>()->radius = 0.25f;
    steps(20);
    EXPECT_FLOAT_EQ(pos(crate).y, 4.0f);
    EXPECT_EQ(box(crate)->attachedRigidbody(), nullptr);

    auto* body = crate->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box(crate)->attachedRigidbody(), body);
    EXPECT_EQ(child->GetComponent<CircleCollider2D>()->attachedRigidbody(), body);
    EXPECT_EQ(body->attachedColliders().size(), 2u);
    steps(100);
    EXPECT_NEAR(pos(crate).y, 1.0f, kRestTolerance);
    EXPECT_NEAR(child->GetComponent<CircleCollider2D>()->bounds().center().x, pos(crate).x + 1.0f, 1e-3f);
    EXPECT_NEAR(child->GetComponent<CircleCollider2D>()->bounds().center().y, pos(crate).y, 1e-3f);

    w.Destroy(body);
    steps(1);
    EXPECT_EQ(box(crate)->attachedRigidbody(), nullptr);
    // Back on a static body: something dropped on it lands on it.
    Object* top = bodyBox("Top", {-0.3f, 6});
    steps(100);
    EXPECT_NEAR(pos(top).y, pos(crate).y + 1.0f, kRestTolerance);
}

TEST(Body, DataSetsFieldsByName) {
    const TypeInfo* rbType = TypeRegistry::instance().find("Rigidbody2D");
    const TypeInfo* boxType = TypeRegistry::instance().find("BoxCollider2D");
    const TypeInfo* circleType = TypeRegistry::instance().find("CircleCollider2D");
    ASSERT_TRUE(rbType && boxType && circleType);
    for (const char* f : {"bodyType", "mass", "gravityScale", "freezeRotation", "linearDrag", "simulated"})
        EXPECT_NE(rbType->field(f), nullptr) << f;
    for (const char* f : {"isTrigger", "offset", "friction", "bounciness", "size"}) EXPECT_NE(boxType->field(f), nullptr) << f;
    EXPECT_NE(circleType->field("radius"), nullptr);
    EXPECT_NE(circleType->field("isTrigger"), nullptr);

    World& w = freshPhysics();
    staticBox("Ground", {0, 0}, {20, 1});
    NullResolver res;
    std::string err;
    w.beginBatch();
    Object* o = w.CreateObject("Ghost");
    o->transform().setPosition({0, 3});
    Component* body = o->AddComponent(*rbType);
    Component* shape = o->AddComponent(*boxType);
    EXPECT_TRUE(rbType->field("bodyType")->set(*body, "Kinematic", res, err)) << err;
    EXPECT_TRUE(rbType->field("mass")->set(*body, 3, res, err)) << err;
    EXPECT_TRUE(boxType->field("size")->set(*shape, json::array({2, 0.5}), res, err)) << err;
    EXPECT_FALSE(rbType->field("bodyType")->set(*body, "Floating", res, err));
    EXPECT_NE(err.find("Kinematic"), std::string::npos);
    w.endBatch();
    EXPECT_EQ(rbType->field("bodyType")->get(*body), json("Kinematic"));
    EXPECT_FLOAT_EQ(static_cast<Rigidbody2D*>(body)->mass, 3.0f);
    steps(20);
    EXPECT_FLOAT_EQ(pos(o).y, 3.0f);  // kinematic: no gravity
    EXPECT_NEAR(static_cast<BoxCollider2D*>(shape)->bounds().size().x, 2.0f, 1e-4f);
}
