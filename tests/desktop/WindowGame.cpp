/*
 * Drives a game run in a window from a test. Input goes in as SDL events, which only wait in the
 * queue until a later frame runs, so the helpers that push events are followed by ones that run
 * frames. Screen points are mapped through the letterboxed viewport, then to window units for an
 * event or to framebuffer pixels for reading a capture. Opening failures are thrown as exceptions,
 * while a window that closes during Frames fails a gtest assertion.
 */
#include "WindowGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/Letterbox.h"
#include "desktop/Screenshot.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/foundation/TransformExtension.h"
#include "game/screens/ResultUIPresenter.h"
#include "game/stage/TargetItem.h"

WindowGame::WindowGame(glm::ivec2 size, const std::string& language) {
    // The server has to be up before the options are filled in, because the address given to the
    // game carries its port.
    if (!server_.Start(std::string(MARROWBY_RESOURCE_DIR) + "/server"))
        throw std::runtime_error("the loopback server did not start");
    WindowRunOptions o;
    o.game.dataDir = data_.path();
    o.game.serverUrl = "http://127.0.0.1:" + std::to_string(server_.port()) + "/";
    o.game.systemLanguage = language;
    o.game.seed = 19;
    o.game.verbose = std::getenv("WINDOW_TEST_VERBOSE") != nullptr;
    o.host.fixedStep = true;
    o.host.window.size = size;
    o.host.window.vsync = false;
    run_ = WindowRun::Open(o);
    if (!run_) throw std::runtime_error("no window: run the window tests under xvfb-run");
}

WindowGame::WindowGame(const WindowRunOptions& options) {
    run_ = WindowRun::Open(options);
    if (!run_) throw std::runtime_error("no window: run the window tests under xvfb-run");
}

WindowGame::~WindowGame() {
    // Members are destroyed only after this body, so without the explicit reset the server would
    // stop while the run is still alive.
    run_.reset();
    server_.Stop();
}

void WindowGame::Frames(int frames) {
    // A failed assertion returns from this function only; a caller such as Drag carries on with
    // its next step.
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(run_->Frame()) << "the window closed";
}

bool WindowGame::Until(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last. A window that closes ends the wait with false.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (!run_->Frame()) return false;
    }
    return done();
}

Marrowby::UI::ResultUIPresenter* WindowGame::UntilResultPanel() {
    Marrowby::UI::ResultUIPresenter* panel = nullptr;
    const bool up = Until(
        [&] {
            panel = world().FindFirstObjectByType<Marrowby::UI::ResultUIPresenter>();
            return panel && world().tweens().activeCount() == 0;
        },
        1800);
    // The search may have found a panel whose tweens were still active when the frames ran out, so
    // the outcome of the wait decides, not the pointer.
    return up ? panel : nullptr;
}

glm::ivec2 WindowGame::WindowPoint(glm::vec2 screen) {
    Desktop::Window& w = host().window();
    const glm::vec2 fb = Desktop::ScreenToFramebuffer(
        screen, w.viewport(), {world().platform().screenWidth, world().platform().screenHeight});
    // Framebuffer rows count up from the bottom and SDL's mouse rows down from the top, hence the
    // flip before scaling. With a framebuffer 1920 high and 2 pixels per unit, a y of 480 becomes
    // (1920 - 480) / 2 = 720.
    const glm::vec2 units =
        glm::vec2(fb.x, static_cast<float>(w.framebufferSize().y) - fb.y) / w.pixelsPerUnit();
    return glm::ivec2(glm::round(units));
}

void WindowGame::PushButton(glm::vec2 screen, bool down) {
    const glm::ivec2 at = WindowPoint(screen);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(host().window().sdl());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    // SDL copies the event into its queue, so the local one may go out of scope here.
    SDL_PushEvent(&e);
}

void WindowGame::Press(glm::vec2 screen) { PushButton(screen, true); }
void WindowGame::Release(glm::vec2 screen) { PushButton(screen, false); }

void WindowGame::Move(glm::vec2 screen) {
    const glm::ivec2 at = WindowPoint(screen);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(host().window().sdl());
    // The motion reports the left button as held whether or not a Press came before it.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = at.x;
    e.motion.y = at.y;
    SDL_PushEvent(&e);
}

void WindowGame::Click(glm::vec2 screen) {
    Press(screen);
    Frames(1);
    Release(screen);
    Frames(1);
}

void WindowGame::Drag(glm::vec2 from, glm::vec2 by, int steps) {
    Press(from);
    Frames(1);
    // Unequal steps: the game's movement stream drops a step equal to the one before.
    auto weight = [](int i) { return 1.0f + 0.1f * static_cast<float>(i % 3); };
    // Dividing by the sum makes the steps add up to `by`. Eight steps weigh 8.7 in all, so a drag
    // of 87 pixels moves by 10, 11, 12, 10 and so on. With no steps nothing is divided, and the
    // release comes at the start point.
    float total = 0;
    for (int i = 0; i < steps; ++i) total += weight(i);
    glm::vec2 at = from;
    for (int i = 0; i < steps; ++i) {
        at += by * (weight(i) / total);
        Move(at);
        Frames(1);
    }
    Release(at);
    Frames(1);
}

glm::u8vec4 WindowGame::PixelAt(glm::vec2 screen) {
    // The capture is requested first because the frame after it supplies the picture. Each call
    // therefore advances the game by a frame, and two calls read two different frames.
    host().CaptureNextFrame();
    Frames(1);
    const glm::vec2 fb = Desktop::ScreenToFramebuffer(
        screen, host().viewport(),
        {world().platform().screenWidth, world().platform().screenHeight});
    return host().capture().At(static_cast<int>(fb.x), static_cast<int>(fb.y));
}

glm::vec2 WindowGame::CentreOf(const Marrowby::Game::TargetItem& item) {
    const glm::vec3 p = Engine::Camera::Main(world())->WorldToScreenPoint(
        TransformExtension::CalculateCenter(item.transform()));
    return {p.x, p.y};
}

bool WindowGame::Shooting() {
    const char* dir = std::getenv("MARROWBY_SHOTS");
    // An empty variable counts as unset.
    return dir && *dir;
}

void WindowGame::Shot(const std::string& name) {
    if (!Shooting()) return;
    const std::filesystem::path dir = std::getenv("MARROWBY_SHOTS");
    std::filesystem::create_directories(dir);
    const std::string file = (dir / (name + ".png")).string();
    host().CaptureNextFrame();
    Frames(1);
    EXPECT_TRUE(Desktop::WritePng(file, host().capture())) << "cannot write " << file;
}
