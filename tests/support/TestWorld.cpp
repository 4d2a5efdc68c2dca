/*
 * Holds one world per test and forwards stepping, creation and log counts to it; references into
 * that world die when Remake runs.
 */
#include "support/TestWorld.h"

#include "engine/core/World.h"

namespace TestSupport {

TestWorld::TestWorld() : world_(std::make_unique<Engine::World>()) { Recorder::Calls().clear(); }

// Defined here because unique_ptr needs the complete World to delete it, and the header only
// declares it.
TestWorld::~TestWorld() = default;

Engine::World& TestWorld::Remake(Engine::WorldOptions options) {
    world_.reset();
    world_ = std::make_unique<Engine::World>(std::move(options));
    Recorder::Calls().clear();
    return *world_;
}

void TestWorld::Step(int frames) { world_->StepFrames(frames, dt); }

void TestWorld::StepSeconds(float seconds) { world_->StepSeconds(seconds, dt); }

Engine::GameObject* TestWorld::Make(const std::string& name) { return world_->CreateObject(name); }

size_t TestWorld::Logged(const std::string& fragment) { return world_->log().Count(fragment); }

}  // namespace TestSupport
