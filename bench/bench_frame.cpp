// One frame of a scene-sized world: 1,000 objects, 200 of them with a component that updates.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kUpdating = 200;
constexpr float kDt = 1.0f / 60;

class Drifter : public Engine::Component {
  public:
    Drifter() { SetUpdates(Engine::Updates::Update); }

  protected:
    void Update() override {
        transform().SetLocalPosition(transform().localPosition() + glm::vec3(0.001f, 0, 0));
    }
};

void BM_WorldStep(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < kObjects; ++i) {
        Engine::GameObject* o = world.CreateObject("Object" + std::to_string(i));
        if (i % (kObjects / kUpdating) == 0) o->AddComponent<Drifter>();
    }
    world.Step(kDt);  // the starts, outside the measure
    for (auto _ : state) world.Step(kDt);
    benchmark::DoNotOptimize(world.FindObjectByName("Object0")->transform().localPosition());
    state.counters["updating"] = kUpdating;
}
BENCHMARK(BM_WorldStep);

}  // namespace
