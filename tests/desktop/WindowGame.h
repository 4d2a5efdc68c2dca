#pragma once
// The game in a real window on a fresh data folder, against a loopback configuration server,
// driven by mouse events pushed through SDL as a player's would come, and read back as pixels.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "app/server/LocalServer.h"
#include "app/window/WindowRun.h"
#include "support/TempFolder.h"

namespace Marrowby::Game {
class TargetItem;
}
namespace Marrowby::UI {
class ResultUIPresenter;
}

class WindowGame {
  public:
    // Opens the game in a window of `size` (the screen letterboxed into it); fails the test when
    // it cannot.
    explicit WindowGame(glm::ivec2 size = {540, 960}, const std::string& language = "English");
    // Opens what `options` ask for (the icon preview tool...) with no server; fails the test when
    // it cannot.
    explicit WindowGame(const WindowRunOptions& options);
    ~WindowGame();

    Engine::World& world() { return run_->world(); }
    Desktop::Host& host() { return run_->host(); }

    // Runs `frames` frames.
    void Frames(int frames);
    // Runs frames until `done` holds; false when `maxFrames` pass first.
    bool Until(const std::function<bool()>& done, int maxFrames = 1200);
    // Runs frames until the result panel is up and its tweens have ended; none after 1800 frames.
    Marrowby::UI::ResultUIPresenter* UntilResultPanel();
    // The left button pressed, moved and released at screen points (bottom-left origin), each a
    // window event as the desktop sends it.
    void Press(glm::vec2 screen);
    void Move(glm::vec2 screen);
    void Release(glm::vec2 screen);
    // A press and a release at one point, a frame apart.
    void Click(glm::vec2 screen);
    // A press, moves in unequal steps by `by` in all, and a release.
    void Drag(glm::vec2 from, glm::vec2 by, int steps = 8);
    // The colour drawn at a screen point in the next frame.
    glm::u8vec4 PixelAt(glm::vec2 screen);
    // Where an item's drawn centre is on the screen (the main camera's projection).
    glm::vec2 CentreOf(const Marrowby::Game::TargetItem& item);
    // Whether MARROWBY_SHOTS names a folder that Shot writes to.
    static bool Shooting();
    // With MARROWBY_SHOTS=DIR, draws one frame and saves it as DIR/`name`.png (for the README's
    // pictures); without it, does nothing, so no frame is added to the run.
    void Shot(const std::string& name);

  private:
    void PushButton(glm::vec2 screen, bool down);
    glm::ivec2 WindowPoint(glm::vec2 screen);

    TestSupport::TempFolder data_;
    Loopback::LocalServer server_;
    std::unique_ptr<WindowRun> run_;
};
