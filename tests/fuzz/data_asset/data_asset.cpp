// A data asset of any bytes, loaded by name as the scenes' asset references are.
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::World& world = Fuzz::ScratchWorld();
    Fuzz::WriteFile(Fuzz::ScratchFolder() + "/res/assets/Fuzz.json", data, size);
    try {
        world.resources().LoadAsset("assets/Fuzz");
    } catch (const Engine::ContentError&) {
    }
    world.resources().ReleaseUnused();
    return 0;
}
