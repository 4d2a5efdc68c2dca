#pragma once
// Goes through the settings once per run, as a finger would: opens the pop-up from the stage's
// settings button, prints the version line and the screen's texts, switches sound off and on
// (music and click checked), switches vibration off, closes, lets the play bot make one pick
// (checked for no impact), then opens the settings again to switch vibration back on.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/reactive/Subject.h"

namespace Engine {
class World;
}

class SettingsBot {
  public:
    using Say = std::function<void(const std::string&)>;
    SettingsBot(Engine::World& world, Say say) : world_(world), say_(std::move(say)) {}

    // Called before each frame.
    void BeforeFrame();
    // Whether the settings pop-up is open (the play bot waits meanwhile).
    static bool SettingsOpen(Engine::World& world);

  private:
    enum class Step {
        Wait,
        Open,
        Read,
        SoundOff,
        CheckOff,
        SoundOn,
        CheckOn,
        VibrationOff,
        Close,
        AwaitPick,
        Reopen,
        VibrationOn,
        CloseAgain,
        Done
    };
    bool Ready();
    // Touches the widget at `path` (a root's name, then the path below it) and goes on to `next`;
    // without such a widget, says so and stops.
    void PressThen(const std::string& path, const std::string& what, Step next);
    // Says the sound switch's `state` with what it did: the music, the clicks heard since.
    void SaySound(const std::string& state);
    bool MusicPlaying();
    size_t Clicks();

    Engine::World& world_;
    Say say_;
    Step step_ = Step::Wait;
    long nextFrame_ = 0;
    size_t impactsBeforePick_ = 0;
    Engine::Subscription pickSub_;
    bool picked_ = false;
};
