// Scene and template files of any bytes: loaded (creation handlers and starts run), stepped a
// frame, unloaded; the same bytes as a template, instantiated.
#include "engine/scene/Scene.h"

#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::World& world = Fuzz::ScratchWorld();
    const std::string root = Fuzz::ScratchFolder() + "/res/";
    Fuzz::WriteFile(root + "scenes/Fuzz.json", data, size);
    Fuzz::WriteFile(root + "templates/Fuzz.json", data, size);
    if (Engine::Scene* scene = world.scenes().LoadScene("Fuzz", Engine::LoadSceneMode::Additive)) {
        world.Step(0.1f);
        world.scenes().UnloadSceneAsync(scene);
    }
    try {
        Engine::Instantiate(world, *world.resources().LoadTemplate("templates/Fuzz"));
    } catch (const Engine::ContentError&) {
    }
    for (Engine::GameObject* root : world.FindAllRoots()) world.Destroy(root);
    world.Step(0.1f);
    world.resources().ReleaseUnused();
    return 0;
}
