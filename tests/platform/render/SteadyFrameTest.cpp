/*
 * Checks that drawing a settled scene does no C++ heap allocation. The global new and delete
 * operators are replaced for the whole test program, and the new forms count while a flag is up.
 * The test builds a scene mixing sprites, animators, a line, particles and an extra draw source,
 * runs warm-up frames, then counts over thirty more.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "RenderTestSupport.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleBurst.h"

// Counts C++ heap allocations while a flag is up (SDL's own C allocations are not seen). GCC takes
// the malloc/free pairs of these replacements for mismatched new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Both start from constants, so they are ready before any dynamic initialiser can call operator
// new.
bool g_counting = false;
long g_allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
    if (g_counting) ++g_allocations;
    // malloc(0) may return null, which would look like a failed allocation here, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single form, which does the counting, so an array is counted once.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace rendertest;

TEST(SteadyFrame, DrawingAnAnimatedSceneAllocatesNothing) {
    std::string error;
    auto graph = eng::AnimatorGraph::parse(R"({"version": 1, "states": [
        {"name": "walk", "frames": ["frame_a", "frame_b"], "fps": 30}]})", "steady_walk", error);
    ASSERT_TRUE(graph) << error;
    eng::AnimatorGraph::define("steady_walk", graph);

    Scene scene;
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < 60; ++i) {
        auto* s = scene.sprite("s", {-8.0f + 0.27f * i, -4.0f + 0.13f * i, 0}, i % 3 ? "quadrants" : "white_small");
        // The conditions overlap to mix states: i = 7 is first turned about y, then given the 30
        // degree turn about z instead.
        if (i % 2) s->transform().setLocalEulerAngles({0, 180, 0});
        if (i % 7 == 0) s->transform().setLocalEulerAngles({0, 0, 30});
        if (i % 5 == 0) s->color = eng::Color{1, 0.5f, 0.5f, 1};
        s->sortingOrder = i % 4;
        if (i % 10 == 0) {
            auto* a = s->gameObject().AddComponent<eng::Animator>();
            a->controller = "steady_walk";
            animators.push_back(a);
        }
    }
    auto* line = scene.world.CreateObject("Line")->AddComponent<eng::LineRenderer>();
    line->SetPositions({{-5, 3, 0}, {0, 4, 0}, {5, 3, 0}});
    eng::ParticleSettings sparks;
    sparks.lifetime = 1000;  // stays alive through the whole test
    eng::ParticleBurst::Define("steady_sparks", sparks);
    eng::ParticleBurst::PlayAt(scene.world, "steady_sparks", {0, 0, 0});
    scene.renderer().addDrawSource([](eng::DrawContext& ctx) {
        eng::RectCmd r;
        r.rect = {0, 0, 8, 8};
        ctx.list.add(r);
    });

    auto frame = [&] {
        // At 30 fps a picture lasts two steps of 1/60 s, so the counted stretch includes picture
        // changes.
        for (auto* a : animators) a->step(1.0f / 60);
        scene.renderer().draw(*scene.device);
        scene.device->present();
    };
    for (int i = 0; i < 4 * eng::Renderer::kSettleFrames; ++i) frame();

    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 30; ++i) frame();
    // Lowered before the checks, since the test framework may allocate on its own.
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    // Guards against passing because nothing was drawn: the sprites alone make 60, so more than
    // that has to show up.
    EXPECT_GT(scene.renderer().lastStats().drawn, 60);
    eng::AnimatorGraph::define("steady_walk", nullptr);
}

}  // namespace
