// One control step of the dynamic resolution: read the frame's timing, decide, resize. Counts the
// heap allocations made inside the measured loop (there should be none).
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/FrameTiming.h"
#include "game/foundation/DynamicResolution.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// GCC pairs the replaced operators with inlined library allocations and warns wrongly.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Makes the frame's step callable from here.
struct SteppedResolution : DynamicResolution {
    using DynamicResolution::Update;
};

void BM_DynamicResolutionControlStep(benchmark::State& state) {
    Engine::World world;
    auto& timing = Engine::FrameTimingManager::Of(world);
    timing.SetTimerFrequencies(10'000'000, 1'000'000'000);
    auto* d = world.CreateObject("Resolution")->AddComponent<SteppedResolution>();
    world.Step(1.0f / 60);  // the start, outside the measure
    // Headroom, growth, a fall and an overrun, so every branch of the step is taken.
    const std::array<double, 8> gpuMs = {10, 10, 11, 9, 10, 17, 8, 10};
    size_t i = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        timing.Submit({gpuMs[i], gpuMs[i], 100, 200});
        i = (i + 1) % gpuMs.size();
        d->Update();
    }
    const long allocations = g_allocations.load() - before;
    benchmark::DoNotOptimize(DynamicResolution::State(world).CurrentScaleFactor);
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocations) /
                                                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DynamicResolutionControlStep);

}  // namespace
