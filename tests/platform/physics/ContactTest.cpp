/*
 * Builds small scenes of boxes, runs them through whole physics steps and compares the contact
 * callbacks the boxes journaled with expected lists. Each scene begins with freshPhysics(),
 * because the journal and the layer matrix are shared by all tests. Several tests let a scene
 * settle, clear the journal and then disturb it, so the later expectations cover the disturbance
 * alone. Callbacks arrive during steps(), so a change needs at least one step before its events
 * can be read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestSupport.h"

using namespace eng;
using namespace phystest;
using Events = std::vector<std::string>;

namespace {

// Serves checks on a receiver that hears from several bodies, where the number of each event
// matters but not how the bodies' events interleave.
long countOf(const Events& e, const std::string& what) { return std::count(e.begin(), e.end(), what); }

}  // namespace

// Crate and Probe fall from the same height at x 0 and 4, both within the zone's span of -6 to 6,
// and are too far apart to touch each other.
TEST(Contacts, TriggerEnterAndExitReachBothSidesOnce) {
    freshPhysics();
    staticBox("Ground", {0, 0}, {20, 1});
    staticBox("Zone", {0, 3}, {12, 1}, true);
    bodyBox("Crate", {0, 6});
    Object* probe = bodyBox("Probe", {4, 6});
    // Set before the first step, so the probe is a trigger from its first contact on and never
    // lands.
    box(probe)->isTrigger = true;
    steps(100);

    // A solid body passes the zone and lands; a trigger body passes the zone and the ground.
    EXPECT_EQ(eventsOf("Crate"), (Events{"TE:Zone", "TX:Zone", "CE:Ground"}));
    // The parentheses around the list are required: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(eventsOf("Probe"), (Events{"TE:Zone", "TX:Zone", "TE:Ground", "TX:Ground"}));
    const Events zone = eventsOf("Zone");
    const Events ground = eventsOf("Ground");
    for (const char* e : {"TE:Crate", "TX:Crate", "TE:Probe", "TX:Probe"}) EXPECT_EQ(countOf(zone, e), 1) << e;
    EXPECT_EQ(zone.size(), 4u);
    // The crate stays at rest on the ground, so its CE has no matching CX, while the probe passes
    // through and produces a pair.
    EXPECT_EQ(ground, (Events{"CE:Crate", "TE:Probe", "TX:Probe"}));
    EXPECT_LT(pos(probe).y, -5.0f);
}

// A switch of isTrigger on a live contact must close it as a collision and reopen it as a trigger,
// in that order and within one step, on both sides.
TEST(Contacts, SolidSwitchedToTriggerEndsTheCollisionAndStartsATrigger) {
    freshPhysics();
    Object* ground = staticBox("Ground", {0, 0}, {20, 1});
    Object* crate = bodyBox("Crate", {0, 2});
    steps(80);  // landed and asleep
    ASSERT_EQ(eventsOf("Crate"), Events{"CE:Ground"});
    ASSERT_TRUE(rb(crate)->IsSleeping());

    // The crate is asleep and nothing touches it directly, so the change on the ground alone has
    // to bring the pair up to date and let the crate fall.
    box(ground)->isTrigger = true;
    steps(1);
    EXPECT_EQ(eventsOf("Crate"), (Events{"CE:Ground", "CX:Ground", "TE:Ground"}));
    EXPECT_EQ(eventsOf("Ground"), (Events{"CE:Crate", "CX:Crate", "TE:Crate"}));
    steps(60);
    // The ground's underside is at -0.5, so a crate centred below -2 has its top below -1.5 and
    // has left the ground completely, which is why TX is the last event.
    EXPECT_LT(pos(crate).y, -2.0f);
    EXPECT_EQ(eventsOf("Crate").back(), "TX:Ground");
    EXPECT_EQ(eventsOf("Ground").back(), "TX:Crate");
}

// Two bodies mirror each other: both start 3 from the centre at speed 10, or 0.2 per step. They
// meet the zone when their centres are 1.1 away (1 for the zone's half width, 0.1 for their own),
// after about ten steps.
TEST(Contacts, DestroyingItselfInItsOwnTriggerEnterIsSafe) {
    World& w = freshPhysics();
    staticBox("Zone", {0, 0}, {2, 2}, true);
    for (auto [name, x, vx] : {std::tuple{"Left", -3.0f, 10.0f}, std::tuple{"Right", 3.0f, -10.0f}}) {
        Object* b = bodyBox(name, {x, 0.5f}, {0.2f, 0.2f});
        // Without gravity the bodies keep their height and reach the zone's sides at the same
        // moment.
        rb(b)->gravityScale = 0;
        rb(b)->setVelocity({vx, 0});
        b->AddComponent<DestroyOnTrigger>();
    }
    // Stops at the first frame in which the zone hears anything, so the checks below see the
    // result of that single frame. The limit of 40 ends the loop if no contact ever comes.
    for (int i = 0; i < 40 && eventsOf("Zone").empty(); ++i) steps(1);
    // Both bullets reached the zone in the same step: the zone heard them enter and, as they
    // were removed at the end of that frame, leave.
    const Events zone = eventsOf("Zone");
    for (const char* e : {"TE:Left", "TE:Right", "TX:Left", "TX:Right"}) EXPECT_EQ(countOf(zone, e), 1) << e;
    EXPECT_EQ(w.Find("Left"), nullptr);
    EXPECT_EQ(w.Find("Right"), nullptr);
    // The destroyed side got its enter and nothing after.
    EXPECT_EQ(eventsOf("Left"), Events{"TE:Zone"});
    EXPECT_EQ(eventsOf("Right"), Events{"TE:Zone"});
    // Further steps must not repeat an exit or report a removed body again.
    steps(20);
    EXPECT_EQ(eventsOf("Zone").size(), 4u);
}

TEST(Contacts, DestroyingAnObjectEndsItsContactsForTheOthers) {
    World& w = freshPhysics();
    staticBox("Ground", {0, 0}, {20, 1});
    staticBox("Zone", {0, 1}, {4, 2}, true);
    // The crate's underside starts at 0.7, already inside the zone (0 to 2) and 0.2 above the
    // ground's top, so the zone's enter comes before the landing.
    Object* crate = bodyBox("Crate", {0, 1.2f});
    steps(40);
    ASSERT_EQ(eventsOf("Crate"), (Events{"TE:Zone", "CE:Ground"}));
    journal().clear();
    w.Destroy(crate);
    // The exits for the remaining objects are read after one step; the destroyed crate itself gets
    // none.
    steps(1);
    EXPECT_EQ(eventsOf("Ground"), Events{"CX:Crate"});
    EXPECT_EQ(eventsOf("Zone"), Events{"TX:Crate"});
    EXPECT_TRUE(eventsOf("Crate").empty());
}

TEST(Contacts, SwitchedOffColliderLeavesContactsAndQueriesUntilSwitchedOn) {
    enum class How { DeactivateObject, DisableCollider };
    for (How how : {How::DeactivateObject, How::DisableCollider}) {
        SCOPED_TRACE(how == How::DeactivateObject ? "deactivate object" : "disable collider");
        freshPhysics();
        staticBox("Ground", {0, 0}, {20, 1});
        Object* zone = staticBox("Zone", {0, 1}, {6, 2}, true);
        bodyBox("Crate", {0, 1.2f});
        steps(60);
        ASSERT_EQ(eventsOf("Crate"), (Events{"TE:Zone", "CE:Ground"}));
        // The point lies inside the zone but beside the crate (-0.5 to 0.5) and above the ground's
        // top at 0.5, so only the zone can answer.
        ASSERT_EQ(Physics2D::OverlapPoint({2.5f, 1.5f}), box(zone));
        journal().clear();

        auto setOn = [&](bool on) {
            if (how == How::DeactivateObject) zone->SetActive(on);
            else box(zone)->setEnabled(on);
        };
        setOn(false);
        EXPECT_TRUE(journal().empty());  // delivered with the next step, not from inside SetActive
        // Queries follow the switch at once, although the exit events wait for the step.
        EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 1.5f}), nullptr);
        EXPECT_EQ(Physics2D::Raycast({2.5f, 5}, {0, -1}).collider->gameObject().name(), "Ground");
        steps(1);
        EXPECT_EQ(eventsOf("Crate"), Events{"TX:Zone"});
        // A zone switched off as a whole hears nothing; a zone with only its collider off still does.
        EXPECT_EQ(eventsOf("Zone"), how == How::DeactivateObject ? Events{} : Events{"TX:Crate"});
        steps(20);
        EXPECT_EQ(eventsOf("Crate"), Events{"TX:Zone"});

        journal().clear();
        setOn(true);
        steps(1);
        // The crate is asleep by now; the returning zone must still find it.
        EXPECT_EQ(eventsOf("Crate"), Events{"TE:Zone"});
        EXPECT_EQ(eventsOf("Zone"), Events{"TE:Crate"});
        EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 1.5f}), box(zone));
        const RaycastHit2D hit = Physics2D::Raycast({2.5f, 5}, {0, -1});
        EXPECT_EQ(hit.collider, box(zone));
        // The ray starts at y 5 and the zone's top is at 2, hence 3.
        EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    }
}

TEST(Contacts, ChangesThatKeepTheTouchReportNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*disturb)(Object* ground, Object* crate);
    };
    const Case cases[] = {
        {"ground resized", [](Object* g, Object*) { box(g)->size = {21, 1}; }},
        {"crate off and on in one frame", [](Object*, Object* c) { c->SetActive(false); c->SetActive(true); }},
        {"ground friction changed", [](Object* g, Object*) { box(g)->friction = 0.9f; }},
        {"crate layer changed", [](Object*, Object* c) { c->setLayer(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshPhysics();
        Object* ground = staticBox("Ground", {0, 0}, {20, 1});
        Object* crate = bodyBox("Crate", {0, 1.2f});
        steps(30);
        ASSERT_TRUE(box(crate)->IsTouching(*box(ground)));
        journal().clear();
        c.disturb(ground, crate);
        // No step runs between the parts of a disturbance, so switching off and on again is seen
        // only as its net result.
        steps(5);
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty journal.
        EXPECT_TRUE(journal().empty()) << journal().front();
        EXPECT_TRUE(box(crate)->IsTouching(*box(ground)));
        // Resting height: 0.5 for the ground's top plus 0.5 for half the crate.
        EXPECT_NEAR(pos(crate).y, 1.0f, 0.03f);
    }
}

TEST(Contacts, LayerMatrixAppliesAtOnceAndFollowsLayerChanges) {
    freshPhysics();
    staticBox("Ground", {0, 0}, {20, 1});
    Object* a = bodyBox("A", {-2, 3});
    Object* b = bodyBox("B", {2, 3});
    Object* c = bodyBox("C", {5, 3});
    a->setLayer(8);
    b->setLayer(9);
    c->setLayer(10);
    // The pair is given as (8, 0) and read back in both orders, because the matrix is symmetric.
    // The ground was never moved off layer 0, so A falls through it.
    Physics2D::IgnoreLayerCollision(8, 0);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 8));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 0));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 0));
    steps(100);
    EXPECT_LT(pos(a).y, -5.0f);
    EXPECT_NEAR(pos(b).y, 1.0f, 0.03f);
    EXPECT_NEAR(pos(c).y, 1.0f, 0.03f);
    EXPECT_TRUE(eventsOf("A").empty());

    // Moving a resting body to an ignored layer drops it through; so does ignoring its layer.
    b->setLayer(8);
    // B changes to a layer that is already ignored, while C keeps its layer and the matrix changes
    // under it. Both bodies are resting, so either change must also end an existing contact.
    Physics2D::IgnoreLayerCollision(10, 0);
    steps(60);
    EXPECT_LT(pos(b).y, -2.0f);
    EXPECT_LT(pos(c).y, -2.0f);
    EXPECT_EQ(eventsOf("B"), (Events{"CE:Ground", "CX:Ground"}));

    Physics2D::ResetLayerCollisions();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 8));
    Object* d = bodyBox("D", {0, 3});
    // D uses the layer that made A fall through; landing shows that the reset reached the
    // simulation and not just the getter.
    d->setLayer(8);
    steps(100);
    EXPECT_NEAR(pos(d).y, 1.0f, 0.03f);
}
