/*
 * Opens an SDL window with an OpenGL 3.3 core context on a real display, or throws with the
 * reason. The constructor goes from video driver to window to context, and the destructor undoes
 * these in reverse. Sizes are asked of SDL on each call, so a resize shows in the next viewport.
 */
#include "desktop/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "desktop/Letterbox.h"

namespace Desktop {

namespace {
constexpr int kDisplayTries = 5;
// The desktop's usable area takes the screen at most this share of its height.
constexpr double kDesktopShare = 0.9;

// No driver at all also counts as no display.
bool OnADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// A 1080 x 1920 screen on a usable area of 1920 x 1000 takes the smallest of 1.0, 1.6 and 0.46875,
// giving 506 x 900. The cap of 1.0 keeps it from being enlarged.
glm::ivec2 FirstSize(glm::ivec2 screen) {
    SDL_Rect usable{0, 0, screen.x, screen.y};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return screen / 2;
    const double scale =
        std::min({1.0, kDesktopShare * usable.w / screen.x, kDesktopShare * usable.h / screen.y});
    return {std::max(1, static_cast<int>(screen.x * scale)),
            std::max(1, static_cast<int>(screen.y * scale))};
}
}  // namespace

// A constructor that throws gets no destructor call, so each failure after SDL has started must
// itself undo the steps before it.
Window::Window(glm::ivec2 screen, const WindowSettings& settings) : screen_(screen) {
    if (!HasDisplay())
        throw std::runtime_error("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    // Else SDL falls back to drawing off screen, which no one sees.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // A busy X server turns a connection away now and then (EAGAIN): a few more tries.
    for (int tries = 1; SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0; ++tries) {
        if (tries == kDisplayTries)
            throw std::runtime_error(std::string("no display: ") + SDL_GetError() +
                                     " (xvfb-run -a gives a virtual one)");
        // The waits grow from 20 to 80 ms, 200 ms in all, before the fifth failure throws.
        SDL_Delay(static_cast<Uint32>(20 * tries));
    }
    // An SDL_VIDEODRIVER from the environment skips the hint above and may name a driver that
    // shows nothing.
    if (!OnADisplay()) {
        const std::string driver = SDL_GetCurrentVideoDriver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no display: SDL found only its \"" + driver +
                                 "\" driver (xvfb-run -a gives a virtual one)");
    }
    // SDL reads these when it creates the window and the context, so they must be set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const glm::ivec2 size =
        settings.size.x > 0 && settings.size.y > 0 ? settings.size : FirstSize(screen);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // Copied first, since the cleanup calls may replace SDL's error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
}

// A variable that is set but empty counts as unset.
bool Window::HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::framebufferSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// Window units and framebuffer pixels differ on high-density displays: 800 units over 1600 pixels
// give 2. A side of zero length gives 1 and avoids the division.
glm::vec2 Window::pixelsPerUnit() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::ivec2 fb = framebufferSize();
    return {w > 0 ? static_cast<float>(fb.x) / static_cast<float>(w) : 1.0f,
            h > 0 ? static_cast<float>(fb.y) / static_cast<float>(h) : 1.0f};
}

Viewport Window::viewport() const { return FitViewport(framebufferSize(), screen_); }

}  // namespace Desktop
