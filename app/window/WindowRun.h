#pragma once
// The game in a window: the same start-up as the headless run (data folder, world, SDK stand-ins,
// server, launch scene), then frames until the window closes; the player's mouse is the finger.
// With the options' iconPreview, the item icon preview tool's scene instead, stepped by the mouse.
#include <memory>
#include <optional>
#include <string>

#include "app/run/RunOptions.h"
#include "app/run/RunStart.h"
#include "desktop/Host.h"
#include "desktop/audio/AudioPlayer.h"

namespace Zu::Kesh {
class LaunchSettings;
}

struct WindowRunOptions {
    HeadlessOptions game;
    Desktop::HostSettings host;
    std::string screenshot;  // written from frame `frames`, which then ends the run
    int frames = 0;          // above 0: the run ends after that many frames
};

class WindowRun {
  public:
    // Opens the game's world and the window at the launch scene (or the tool scene); none, after
    // one line on stderr, when the data folder, the ad script, the window or the scene fails.
    static std::unique_ptr<WindowRun> Open(const WindowRunOptions& options);
    ~WindowRun();

    // One frame; false once the window was closed, the game quit, a signal or the desktop ended
    // the session, or a scene failed to load (the quit handlers have run then).
    bool Frame();
    // The process's exit status once Frame() is false: 0 when the player or the game ended it, 1
    // after a scene that did not load or a lost display, 128 + N after signal N.
    int ExitStatus() const;
    Engine::World& world() { return *run_.world; }
    Desktop::Host& host() { return *host_; }
    // Milliseconds from the process start to the first frame that waits on the player (the
    // consent dialog, else a stage to play); none until then.
    std::optional<long> firstInteractiveMs() const { return firstInteractiveMs_; }

  private:
    WindowRun(const WindowRunOptions& options, RunStart run);
    void NoteInteractive();
    // Whether a scene could not load (bad content): the run cannot go on.
    bool SceneFailed() const;

    WindowRunOptions options_;
    RunStart run_;
    std::shared_ptr<Zu::Kesh::LaunchSettings> launch_;
    std::unique_ptr<Desktop::Host> host_;
    std::unique_ptr<Desktop::AudioPlayer> audio_;
    std::optional<long> firstInteractiveMs_;
};

// Plays in a window until it closes; the process exit code (see ExitStatus; 2 when it cannot
// open).
int RunWindow(const WindowRunOptions& options);
