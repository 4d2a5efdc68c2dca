// What both runs read from the world as it plays.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/run/RunStart.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"

namespace {

// A run ends on a scene that cannot load by the engine's log line: a load at once and one in a
// later frame are both told apart, and no other error is taken for one.
TEST(RunStart, ASceneThatCannotLoadIsToldApartInTheLog) {
    Engine::World world;
    world.log().Error("Request Error: Could not resolve host");
    world.log().Warning("Scene load failed: a warning is not a failure");
    EXPECT_EQ(world.scenes().LoadScene("NoSuchScene"), nullptr);
    world.scenes().LoadSceneAsync("NoSuchSceneEither");
    world.Step(1.0f / 60.0f);
    const auto& lines = world.log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), IsSceneLoadFailure), 2);
}

}  // namespace
