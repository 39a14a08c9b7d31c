/*
 * Checks the engine's clocks, coroutines, delayed calls by name and seeded random numbers by
 * counting frames. A Stepper notes the frame number at each stage of its routines, and the tests
 * compare the distance between two marks with the wait divided by the frame length. Frames are
 * stepped by hand with given lengths, so the results do not depend on real time. Where a Stepper
 * is used, one frame runs first so that it has started before anything is measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

using namespace eng;
using coretest::frames;

namespace {

// Notes the frame and clocks at which each step of its routines runs.
class Stepper : public Component {
    ENG_COMPONENT(Stepper)
public:
    std::vector<uint64_t> marks;
    std::vector<std::pair<float, float>> fixedClock;  // (deltaTime, time) seen in FixedUpdate
    int fixedSteps = 0;
    int fired = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedClock.emplace_back(Time::deltaTime(), Time::time());
    }
    void Fire() { ++fired; }

    // Marks the frame at its start and again when the wait is over; the difference is the length
    // of the wait in frames.
    Routine waitThenMark(float seconds) {
        marks.push_back(Time::frameCount());
        co_await WaitForSeconds(seconds);
        marks.push_back(Time::frameCount());
    }
    // Makes n + 1 marks, one before each wait and one after the last, so n = 2 gives three marks
    // that span two frames.
    Routine nextFrames(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back(Time::frameCount());
            co_await NextFrame();
        }
        marks.push_back(Time::frameCount());
    }
    // Static and writing to the caller's vector, so the marks can still be read once the component
    // is gone. The vector has to outlive the routine.
    static Routine markInto(float seconds, std::vector<uint64_t>* out) {
        out->push_back(Time::frameCount());
        co_await WaitForSeconds(seconds);
        out->push_back(Time::frameCount());
    }
    Routine inner() {
        co_await WaitForSeconds(0.1f);
        marks.push_back(Time::frameCount());
    }
    Routine outer() {
        co_await inner();
        // The added 1000 tells this mark from the one inner() makes in the same frame.
        marks.push_back(Time::frameCount() + 1000);
    }
};

}  // namespace

ENG_REGISTER(Stepper) { t.method("Fire", &Stepper::Fire); }

TEST(Time, FrameAndFixedClocks) {
    World& w = coretest::freshWorld();
    auto* s = w.CreateObject("S")->AddComponent<Stepper>();
    frames(1);  // start
    s->fixedClock.clear();
    s->fixedSteps = 0;
    // With the start frame this makes 61/60 s, about 1.0167 s, which holds 50 whole steps of 0.02
    // s but not a 51st (1.02 s).
    frames(60);
    EXPECT_EQ(s->fixedSteps, 50) << "one second of 1/60 frames banks exactly 50 steps of 0.02";
    for (auto [dt, t] : s->fixedClock) EXPECT_FLOAT_EQ(dt, 0.02f);
    // Inside a step the clock reads that step's time, a multiple of 0.02.
    for (size_t i = 1; i < s->fixedClock.size(); ++i)
        EXPECT_NEAR(s->fixedClock[i].second - s->fixedClock[i - 1].second, 0.02f, 1e-5f);
    // Outside a step the delta is the frame's length again, not 0.02.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Time::time(), 61.0 / 60.0, 1e-5);

    // A long stall counts as at most 1/3 s.
    Engine::instance().runFrame(5.0);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    Time::setTimeScale(0.5f);
    // At half speed a frame of 0.1 s counts as 0.05 s of scaled time, while the unscaled delta
    // keeps the full 0.1 s.
    Engine::instance().runFrame(0.1);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);

    Time::setTimeScale(0);
    s->fixedSteps = 0;
    // Read while the scale is already 0, so the time after 30 frames has to be exactly equal, not
    // just near.
    const float frozen = Time::time();
    frames(30);
    EXPECT_EQ(s->fixedSteps, 0) << "time scale 0 runs no physics step";
    EXPECT_EQ(Time::time(), frozen);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

TEST(Routine, WaitSecondsEndsOnFirstFrameWithEnoughScaledTime) {
    struct Case {
        float seconds;
        double frameDt;
        uint64_t framesLater;
    };
    // 0.5 s at 60 fps: 30 frames; a zero wait still lasts one frame; 0.1 s at 1/30: 3 frames.
    const Case cases[] = {{0.5f, 1.0 / 60, 30}, {0.0f, 1.0 / 60, 1}, {0.1f, 1.0 / 30, 3}, {1.0f, 0.02, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        World& w = coretest::freshWorld();
        auto* s = w.CreateObject("S")->AddComponent<Stepper>();
        frames(1, c.frameDt);
        s->StartCoroutine(s->waitThenMark(c.seconds));
        ASSERT_EQ(s->marks.size(), 1u) << "runs to its first wait at once";
        // One frame short of the expected count must leave the wait open, and one more must end
        // it: 2 + 1 frames for 0.1 s at 1/30 s, 0 + 1 for the zero wait. The other waits are whole
        // numbers of frames too, so a rounding error in the summed time would show up as a frame
        // too many or too few.
        frames(static_cast<int>(c.framesLater) - 1, c.frameDt);
        EXPECT_EQ(s->marks.size(), 1u) << "not yet one frame early";
        frames(1, c.frameDt);
        ASSERT_EQ(s->marks.size(), 2u);
        EXPECT_EQ(s->marks[1] - s->marks[0], c.framesLater);
    }
}

TEST(Routine, FrozenByTimeScaleZeroButNextFrameStillAdvances) {
    World& w = coretest::freshWorld();
    auto* s = w.CreateObject("S")->AddComponent<Stepper>();
    frames(1);
    s->StartCoroutine(s->waitThenMark(0.1f));
    s->Invoke("Fire", 0.1f);
    // The routine and the delayed call both count scaled time, so 100 frozen frames use up nothing
    // of their 0.1 s.
    Time::setTimeScale(0);
    frames(100);
    EXPECT_EQ(s->marks.size(), 1u);
    EXPECT_EQ(s->fired, 0);
    EXPECT_TRUE(s->IsInvoking("Fire"));
    auto* t = w.CreateObject("T")->AddComponent<Stepper>();
    frames(1);
    // NextFrame counts frames and not time, so these two waits pass although the scale is still 0.
    t->StartCoroutine(t->nextFrames(2));
    frames(2);
    EXPECT_EQ(t->marks.size(), 3u);
    EXPECT_EQ(t->marks[2] - t->marks[0], 2u);
    Time::setTimeScale(1);
    // The whole 0.1 s is still to come, and that is 6 frames of 1/60 s.
    frames(6);
    EXPECT_EQ(s->marks.size(), 2u);
    EXPECT_EQ(s->fired, 1);
}

TEST(Routine, SeveralAtOnceNestedAndEndingWithTheirObject) {
    World& w = coretest::freshWorld();
    auto* s = w.CreateObject("S")->AddComponent<Stepper>();
    frames(1);
    const uint64_t start = Time::frameCount();
    // Started first, but it marks nothing until inner's 0.1 s has passed, so marks[0] and marks[1]
    // belong to waitThenMark.
    s->StartCoroutine(s->outer());
    s->StartCoroutine(s->waitThenMark(0.05f));
    frames(6);
    // waitThenMark: start mark + after 3 frames; outer: inner's mark after 6 frames, then outer's.
    ASSERT_EQ(s->marks.size(), 4u);
    EXPECT_EQ(s->marks[0], start);
    EXPECT_EQ(s->marks[1], start + 3);
    EXPECT_EQ(s->marks[2], start + 6);
    EXPECT_EQ(s->marks[3], start + 6 + 1000) << "the awaiting routine resumes in the same frame";

    auto* d = w.CreateObject("Deactivated")->AddComponent<Stepper>();
    auto* k = w.CreateObject("Killed")->AddComponent<Stepper>();
    frames(1);
    std::vector<uint64_t> killedMarks;
    // The raw pointer k must not be used once its object is gone; the Ref turns null instead and
    // can be asked.
    Ref<Component> killed(k);
    d->StartCoroutine(d->waitThenMark(0.1f));
    k->StartCoroutine(Stepper::markInto(0.1f, &killedMarks));
    d->Invoke("Fire", 0.1f);
    k->Invoke("Fire", 0.1f);
    d->gameObject().SetActive(false);
    w.Destroy(&k->gameObject());
    // 20 frames are about 0.33 s, well past the 0.1 s waits, so a routine that was still alive
    // would have made its second mark by now.
    frames(20);
    EXPECT_EQ(killed.get(), nullptr);
    EXPECT_EQ(killedMarks.size(), 1u) << "a routine ends with its object";
    d->gameObject().SetActive(true);
    frames(1);
    EXPECT_EQ(d->marks.size(), 1u) << "deactivation ends routines for good";
    // Checked only after reactivation: the call has come exactly once, whether during the inactive
    // frames or on the return.
    EXPECT_EQ(d->fired, 1) << "delayed calls survive deactivation";
}

TEST(Invoke, DelayedAndRepeatingCallsByName) {
    World& w = coretest::freshWorld();
    auto* s = w.CreateObject("S")->AddComponent<Stepper>();
    frames(1);
    // First call after 0.5 s (30 frames), then one every 0.25 s (15 frames): none after 29 frames,
    // one after 30, two after 45.
    s->InvokeRepeating("Fire", 0.5f, 0.25f);
    frames(29);
    EXPECT_EQ(s->fired, 0);
    frames(1);
    EXPECT_EQ(s->fired, 1);
    frames(15);
    EXPECT_EQ(s->fired, 2);
    s->CancelInvoke("Fire");
    // Long enough for four more calls at 0.25 s, had the cancel not worked.
    frames(60);
    EXPECT_EQ(s->fired, 2);
    EXPECT_FALSE(s->IsInvoking("Fire"));
    s->Invoke("NoSuchMethod", 0.1f);
    frames(10);  // logged, nothing else
}

TEST(Random, SeededRangesAndDeterminism) {
    Random::seed(42);
    std::vector<int> a;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4) << "upper bound excluded";
        a.push_back(v);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        sawLow |= v == 0;
        sawHigh |= v == 3;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::seed(42);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(Random::Range(0, 4), a[i]);
        // The result is not needed, but the call is: it repeats the draw order of the first loop,
        // so that each integer is compared at the same place in the sequence.
        Random::Range(-1.0f, 1.0f);
    }
}

TEST(Determinism, SameSeedAndInputsGiveSameStateAfterManyFrames) {
    auto run = [] {
        World& w = coretest::freshWorld();
        Random::seed(7);
        auto* s = w.CreateObject("S")->AddComponent<Stepper>();
        frames(1);
        std::vector<float> trace;
        for (int i = 0; i < 200; ++i) {
            // About one pass in ten starts a routine, and several may overlap. The order of the
            // draws is part of the outcome: first the choice, then perhaps a wait, then the move.
            if (Random::Range(0, 10) == 0) s->StartCoroutine(s->waitThenMark(Random::Range(0.0f, 0.5f)));
            s->transform().Translate(Vector3{Random::Range(-1.0f, 1.0f), 0, 0});
            frames(1);
        }
        trace.push_back(s->transform().position().x);
        // Frame numbers go into the trace, so equal runs also need the frame counter to begin at
        // the same value in each fresh world.
        for (auto m : s->marks) trace.push_back(static_cast<float>(m));
        return trace;
    };
    EXPECT_EQ(run(), run());
}
