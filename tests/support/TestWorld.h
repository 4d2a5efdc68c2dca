#pragma once
// A GoogleTest fixture owning a world stepped by hand at a fixed dt (0.1 s unless a test sets
// another). The recorder list starts empty for every test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "support/Recorder.h"

namespace Engine {
class World;
struct WorldOptions;
}  // namespace Engine

namespace TestSupport {

class TestWorld : public ::testing::Test {
  protected:
    TestWorld();
    ~TestWorld() override;

    Engine::World& world() { return *world_; }
    // Replaces the world by one made with `options`; the old one goes first, and what its end
    // recorded is cleared.
    Engine::World& Remake(Engine::WorldOptions options);

    // Steps `frames` frames of dt.
    void Step(int frames = 1);
    // Steps frames of dt until `seconds` of real time have passed.
    void StepSeconds(float seconds);
    // A new object in the active scene.
    Engine::GameObject* Make(const std::string& name);
    // A new object carrying one recorder tagged `tag`.
    Recorder* MakeRecorder(const std::string& tag, Recorder::Hooks hooks = {}) {
        return Make(tag)->AddComponent<Recorder>(tag, std::move(hooks));
    }
    // Log lines containing `fragment`.
    size_t Logged(const std::string& fragment);

    float dt = 0.1f;

  private:
    std::unique_ptr<Engine::World> world_;
};

}  // namespace TestSupport
