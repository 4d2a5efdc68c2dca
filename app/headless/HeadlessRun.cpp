#include "app/headless/HeadlessRun.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AtomicFile.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveReadWriter.h"
#include "game/flow/StageManager.h"
#include "game/flow/UIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Course {
public:
    explicit Course(Engine::World& world) : world_(world) {}
    void Say(const std::string& text) const {
        std::printf("[%7.3fs f%-5ld] %s\n", world_.time(), world_.frameCount(), text.c_str());
        std::fflush(stdout);
    }

private:
    Engine::World& world_;
};

std::string DefaultDataDir() { return std::string(MARROWBY_RESOURCE_DIR) + "/../build/run-data"; }

}  // namespace

int RunHeadless(const HeadlessOptions& options) {
    std::string data = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (!Engine::EnsureDirectory(data)) {
        std::fprintf(stderr, "cannot use the data folder %s\n", data.c_str());
        return 2;
    }
    data = std::filesystem::weakly_canonical(data).string();
    Engine::WorldOptions wo;
    wo.persistentDataPath = data;
    Engine::World world(wo);
    world.platform().isDevelopmentBuild = options.developmentBuild;
    Marrowby::Data::SaveReadWriter::SetPersistentDataPath(data);
    Course course(world);
    world.log().sink = [&](const Engine::LogLine& l) {
        if (options.verbose || l.level != Engine::LogLevel::Info)
            course.Say(std::string(l.level == Engine::LogLevel::Error ? "error: " : l.level == Engine::LogLevel::Warning ? "warning: " : "") + l.text);
    };
    course.Say("data folder " + data);

    auto loadedSub = world.scenes().sceneLoaded().Subscribe([&](const std::pair<Engine::Scene*, Engine::LoadSceneMode>& e) {
        course.Say("scene loaded: " + e.first->name());
    });
    auto unloadedSub = world.scenes().sceneUnloaded().Subscribe([&](Engine::Scene* s) { course.Say("scene unloaded: " + s->name()); });

    if (!world.scenes().LoadScene("Main")) {
        std::fprintf(stderr, "the main scene did not load\n");
        return 1;
    }
    world.Step(kFrame);

    // The stage swaps behind the fade, twice: the first stage, then the next one.
    auto settings = world.resources().Load<Marrowby::Data::GameSettings>("data/GameSettings");
    UIManager* ui = UIManager::Instance();
    bool fadeWasCovered = false;
    for (int stage = 0; stage < 2 && stage < settings->GetStageCount(); ++stage) {
        settings->CurStageIndex = stage;
        course.Say("fade and reload: stage " + std::to_string(stage + 1) + " (" + settings->GetStageSceneName(stage) + ")");
        ui->FadeAndReload(StageManager::StageType::Play);
        while (ui->fading() && world.time() < options.maxSeconds) {
            world.Step(kFrame);
            bool covered = ui->fadeImage()->alpha() >= 1.0f;
            if (covered && !fadeWasCovered) course.Say("screen fully covered");
            fadeWasCovered = covered;
        }
        course.Say("screen clear; active scene: " + world.scenes().GetActiveScene()->name());
    }
    world.Quit();
    course.Say("done");
    return 0;
}
