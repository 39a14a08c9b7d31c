// Engine frame cost against raw Box2D on the same bodies.
//
// BM_EngineFrame/N: one Engine::runFrame(0.02) (exactly one fixed step: sync, Box2D step,
// write-back, contact dispatch, plus the frame's other phases) of a scene with N objects, each
// with a Rigidbody2D and a BoxCollider2D. BM_RawBox2DStep/N: b2World::Step on the same bodies.
// Half the bodies rest (asleep) on ground strips, half fall from high above and never land
// during the measured steps, so every iteration sees the same kind of work.
// Run in a Release or RelWithDebInfo build; the table at the end gives the ratio.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// Heap allocations made anywhere in the process, to show the frame allocates nothing once warm.
long g_allocations = 0;

constexpr float kStep = 0.02f;
constexpr int kWarmupSteps = 60;     // long enough for the resting half to fall asleep
constexpr int kMeasuredSteps = 200;  // 4 s of game time: the falling half stays in the air
constexpr int kColumns = 100;
constexpr float kSpacing = 1.5f;    // bodies are 1 x 1, so neighbours never touch
constexpr float kStripGap = 5.0f;
constexpr float kFallStart = 300.0f;

struct Layout {
    std::vector<b2Vec2> bodies;
    std::vector<std::pair<b2Vec2, b2Vec2>> grounds;  // centre, size
};

Layout layout(int n) {
    Layout l;
    const int resting = n / 2;
    const int strips = (resting + kColumns - 1) / kColumns;
    const float width = kColumns * kSpacing;
    for (int s = 0; s < strips; ++s) l.grounds.push_back({b2Vec2(width / 2, s * kStripGap), b2Vec2(width + 2, 1)});
    for (int i = 0; i < resting; ++i)
        l.bodies.push_back(b2Vec2((i % kColumns) * kSpacing + kSpacing / 2, (i / kColumns) * kStripGap + 1.02f));
    const float top = kFallStart + strips * kStripGap;
    for (int j = 0; j < n - resting; ++j)
        l.bodies.push_back(b2Vec2((j % kColumns) * kSpacing + kSpacing / 2, top + (j / kColumns) * kSpacing));
    return l;
}

void buildEngineScene(const Layout& l) {
    eng::World& w = eng::Engine::instance().world();
    for (const auto& [c, size] : l.grounds) {
        eng::Object* g = w.CreateObject("Ground");
        g->transform().setPosition({c.x, c.y, 0});
        g->AddComponent<eng::BoxCollider2D>()->size = {size.x, size.y};
    }
    for (const b2Vec2& p : l.bodies) {
        eng::Object* o = w.CreateObject("Crate");
        o->transform().setPosition({p.x, p.y, 0});
        o->AddComponent<eng::Rigidbody2D>();
        o->AddComponent<eng::BoxCollider2D>();
    }
}

void buildRawScene(b2World& world, const Layout& l) {
    for (const auto& [c, size] : l.grounds) {
        b2BodyDef bd;
        bd.position = c;
        b2PolygonShape box;
        box.SetAsBox(size.x / 2, size.y / 2);
        world.CreateBody(&bd)->CreateFixture(&box, 0);
    }
    for (const b2Vec2& p : l.bodies) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = p;
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1;  // area 1: mass 1, as the engine's default
        fd.friction = 0.4f;
        world.CreateBody(&bd)->CreateFixture(&fd);
    }
}

// Shared by both sides so the table can show they simulated the same thing.
void reportWorld(benchmark::State& state, const b2World& world, long allocations) {
    int awake = 0;
    double height = 0;
    int dynamic = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        ++dynamic;
        awake += b->IsAwake();
        height += b->GetPosition().y;
    }
    state.counters["awake"] = awake;
    state.counters["mean_y"] = dynamic ? height / dynamic : 0;
    state.counters["allocs/iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_EngineFrame(benchmark::State& state) {
    eng::Engine& engine = eng::Engine::instance();
    engine.reset();
    eng::installPhysics();
    buildEngineScene(layout(static_cast<int>(state.range(0))));
    for (int i = 0; i < kWarmupSteps; ++i) engine.runFrame(kStep);
    const long before = g_allocations;
    for (auto _ : state) engine.runFrame(kStep);
    const long allocations = g_allocations - before;
    reportWorld(state, eng::PhysicsWorld::of(engine.world()).box2d(), allocations);
    engine.reset();
}

void BM_RawBox2DStep(benchmark::State& state) {
    b2World world(b2Vec2(0, eng::PhysicsWorld::kGravityY));
    buildRawScene(world, layout(static_cast<int>(state.range(0))));
    for (int i = 0; i < kWarmupSteps; ++i)
        world.Step(kStep, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
    const long before = g_allocations;
    for (auto _ : state) world.Step(kStep, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
    reportWorld(state, world, g_allocations - before);
}

BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then engine / raw per body count: the median of the repetitions
// (run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true on a busy machine).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const long n = std::strtol(r.run_name.args.c_str(), nullptr, 10);
            auto& slot = times_[n];
            if (r.run_name.function_name == "BM_EngineFrame") slot.first.push_back(r.GetAdjustedRealTime());
            else if (r.run_name.function_name == "BM_RawBox2DStep") slot.second.push_back(r.GetAdjustedRealTime());
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%8s %14s %14s %8s\n", "bodies", "engine (us)", "raw (us)", "ratio");
        for (auto& [n, t] : times_) {
            if (t.first.empty() || t.second.empty()) continue;
            const double engine = median(t.first), raw = median(t.second);
            std::printf("%8ld %14.1f %14.1f %8.2f\n", n, engine, raw, engine / raw);
        }
    }

private:
    static double median(std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<long, std::pair<std::vector<double>, std::vector<double>>> times_;
};

}  // namespace

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
