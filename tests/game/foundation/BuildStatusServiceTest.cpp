/*
 * Checks two build and scene queries against a test world: the movie build answer follows the
 * platform's development flag both ways, and the single scene answer follows the number of loaded
 * scenes.
 */
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/foundation/BuildStatusService.h"
#include "support/TestWorld.h"

namespace {

using VantorLib::Service::BuildStatusService;

class BuildStatusServiceTest : public TestSupport::TestWorld {};

TEST_F(BuildStatusServiceTest, MovieBuildIsExactlyTheDevelopmentBuild) {
    world().platform().isDevelopmentBuild = false;
    EXPECT_FALSE(BuildStatusService::IsForMovieBuild());
    world().platform().isDevelopmentBuild = true;
    EXPECT_TRUE(BuildStatusService::IsForMovieBuild());
}

TEST_F(BuildStatusServiceTest, SingleSceneCountsLoadedScenes) {
    world().scenes().LoadScene("testgame/Empty");
    EXPECT_TRUE(BuildStatusService::IsSingleScene());
    // Additive loading keeps the first scene, so two are loaded, even though both have the same
    // name.
    world().scenes().LoadScene("testgame/Empty", Engine::LoadSceneMode::Additive);
    EXPECT_FALSE(BuildStatusService::IsSingleScene());
}

}  // namespace
