#pragma once
// The movie build's scene swaps, without a fade and without state effects: the list for a stage,
// a stage for the list. Each unloads the active scene, which is the one that asked, so the swap
// runs on the stage manager and outlives it. While one swap runs another is refused: a second
// press would load a second scene.
#include <memory>
#include <string>

namespace Engine {
class World;
}
namespace Marrowby::Data {
class GameSettings;
}

namespace Marrowby::ForCreative {

class CreativeSceneSwap {
  public:
    // Replaces the active scene by stage scene `sceneName` and writes Play. When the stage is in
    // `settings`' stage list, its index becomes the current one first, so its progress, clear and
    // events are its own. False (with one log line) when refused.
    static bool ToStage(Engine::World& world, const std::string& sceneName,
                        const std::shared_ptr<Data::GameSettings>& settings);
    // Replaces the active scene by the stage list and writes StageList. False when refused.
    static bool ToList(Engine::World& world);
    // Whether a swap is under way in `world`.
    static bool Busy(Engine::World& world);
};

}  // namespace Marrowby::ForCreative
