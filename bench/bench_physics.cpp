// Sphere casts from a camera into a diorama of sphere colliders that all hang under one root:
// with nothing moving, after the root turns each frame (and every hit from an item to the camera
// then), after one item moves (a pick pulse) and after one item is deactivated or destroyed; for
// scale, brute-force passes over ready world shapes and over shapes computed from the transforms.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeCasts.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

namespace {

// The brute-force passes add this to the colliders' radius of 0.4 and test the bare ray against a
// sphere of 0.7, which finds the same first contact as sweeping a 0.3 sphere.
constexpr float kTapRadius = 0.3f;

struct Diorama {
    Engine::World world;
    Engine::GameObject* root = nullptr;
    std::vector<Engine::GameObject*> items;
    std::vector<Engine::Ray> rays;

    explicit Diorama(int count) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> coord(-20.0f, 20.0f);
        root = world.CreateObject("StageRoot");
        for (int i = 0; i < count; ++i) {
            auto* item = world.CreateObject("Item");
            item->SetParent(root, false);
            item->transform().SetLocalPosition({coord(rng), coord(rng), coord(rng)});
            item->AddComponent<Engine::SphereCollider>()->SetRadius(0.4f);
            items.push_back(item);
        }
        auto* camObject = world.CreateObject("Camera");
        camObject->transform().SetLocalPosition({0, 0, -60});
        auto* cam = camObject->AddComponent<Engine::Camera>();
        std::uniform_real_distribution<float> px(0.0f, 1.0f);
        const auto& p = world.platform();
        for (int i = 0; i < 256; ++i)
            rays.push_back(cam->ScreenPointToRay({px(rng) * static_cast<float>(p.screenWidth),
                                                  px(rng) * static_cast<float>(p.screenHeight)}));
        // The tree is built here, not inside a benchmark of few iterations.
        physics().SphereCast(rays[0], kTapRadius, 1000.0f);
    }
    Engine::Physics& physics() { return Engine::Physics::Of(world); }
};

void BM_SphereCastStill(benchmark::State& state) {
    Diorama d(static_cast<int>(state.range(0)));
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        auto hit = d.physics().SphereCast(d.rays[i++ & 255], kTapRadius, 1000.0f);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    // A cast that hits may cost other than one that misses, so compare times only between runs
    // with a similar rate.
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_SphereCastAfterRootTurns(benchmark::State& state) {
    Diorama d(static_cast<int>(state.range(0)));
    const glm::quat step = glm::angleAxis(0.01f, glm::vec3(0, 1, 0));
    size_t i = 0;
    for (auto _ : state) {
        // The turn is inside the timed loop, so the result covers changing the root as well as
        // casting against colliders that have just moved.
        d.root->transform().SetLocalRotation(d.root->transform().localRotation() * step);
        benchmark::DoNotOptimize(d.physics().SphereCast(d.rays[i++ & 255], kTapRadius, 1000.0f));
    }
}

// What a tutorial's visibility check asks each frame of a drag: the root turns, then every
// collider between one item and the camera.
void BM_RaycastAllToCameraAfterRootTurns(benchmark::State& state) {
    Diorama d(static_cast<int>(state.range(0)));
    const glm::quat step = glm::angleAxis(0.01f, glm::vec3(0, 1, 0));
    const glm::vec3 eye(0, 0, -60);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        d.root->transform().SetLocalRotation(d.root->transform().localRotation() * step);
        const glm::vec3 from = d.items[(i++ * 7919) % d.items.size()]->transform().position();
        const auto all =
            d.physics().RaycastAll(Engine::Ray(from, eye - from), glm::length(eye - from));
        hits += all.size();
        benchmark::DoNotOptimize(all);
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// One item grows and shrinks back in turn, as a picked item pulses.
void BM_SphereCastAfterOneItemMoves(benchmark::State& state) {
    Diorama d(static_cast<int>(state.range(0)));
    Engine::Transform& pulsed = d.items[d.items.size() / 2]->transform();
    size_t i = 0;
    for (auto _ : state) {
        pulsed.SetLocalScale(glm::vec3((i % 2) ? 1.0f : 1.1f));
        benchmark::DoNotOptimize(d.physics().SphereCast(d.rays[i++ & 255], kTapRadius, 1000.0f));
    }
}

// The cast after one item (a different one each time) is switched off, then on again at the next.
void BM_SphereCastAfterOneItemDeactivated(benchmark::State& state) {
    Diorama d(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.items[(i / 2 * 7919) % d.items.size()]->SetActive(i % 2 != 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(d.physics().SphereCast(d.rays[i++ & 255], kTapRadius, 1000.0f));
    }
}

// The cast after one item is destroyed (a found pair leaves the stage one item at a time).
void BM_SphereCastAfterOneItemDestroyed(benchmark::State& state) {
    Diorama d(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (i == d.items.size()) state.SkipWithError("every item is gone");
        d.world.Destroy(d.items[i]);
        d.world.CarryOutDestroys();
        state.ResumeTiming();
        benchmark::DoNotOptimize(d.physics().SphereCast(d.rays[i++ & 255], kTapRadius, 1000.0f));
    }
}

void BM_BruteForceNarrowTests(benchmark::State& state) {
    Diorama d(static_cast<int>(state.range(0)));
    std::vector<glm::vec3> centers;
    // World centres are gathered once before timing, which leaves only the ray tests in the loop.
    for (auto* c : d.world.FindObjectsByType<Engine::SphereCollider>())
        centers.push_back(c->transform().position());
    size_t i = 0;
    for (auto _ : state) {
        const Engine::Ray& ray = d.rays[i++ & 255];
        float best = 1000.0f;
        // Each hit lowers best, which is also the limit for the next test. It is assigned without
        // a comparison, so the loop relies on RaySphere returning nothing beyond that limit. The
        // 0.4 must match the radius set in Diorama.
        for (const glm::vec3& c : centers)
            if (auto t = Engine::RaySphere(ray, c, 0.4f + kTapRadius, best)) best = *t;
        benchmark::DoNotOptimize(best);
    }
}

// What a cast costs without the cache: every collider's world shape from its transforms.
void BM_BruteForceFromTransforms(benchmark::State& state) {
    Diorama d(static_cast<int>(state.range(0)));
    auto colliders = d.world.FindObjectsByType<Engine::SphereCollider>();
    size_t i = 0;
    for (auto _ : state) {
        const Engine::Ray& ray = d.rays[i++ & 255];
        float best = 1000.0f;
        for (const Engine::SphereCollider* c : colliders) {
            // Worked out again for each collider on each pass, since this transform work is what
            // sets the benchmark apart from the one over ready centres.
            glm::vec3 center = c->transform().TransformPoint(c->center());
            if (auto t = Engine::RaySphere(ray, center, 0.4f + kTapRadius, best)) best = *t;
        }
        benchmark::DoNotOptimize(best);
    }
}

}  // namespace

BENCHMARK(BM_SphereCastStill)->Arg(50)->Arg(100)->Arg(200)->Arg(800)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SphereCastAfterRootTurns)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RaycastAllToCameraAfterRootTurns)->Arg(200)->Arg(1000);
BENCHMARK(BM_SphereCastAfterOneItemMoves)->Arg(50)->Arg(200)->Arg(800)->Arg(10000);
BENCHMARK(BM_SphereCastAfterOneItemDeactivated)->Arg(200)->Arg(800)->Arg(10000);
BENCHMARK(BM_SphereCastAfterOneItemDestroyed)->Arg(200)->Arg(800)->Arg(10000)->Iterations(150);
BENCHMARK(BM_BruteForceNarrowTests)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_BruteForceFromTransforms)->Arg(100)->Arg(1000)->Arg(10000);
