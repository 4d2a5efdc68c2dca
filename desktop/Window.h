#pragma once
// The desktop window with its OpenGL 3.3 core context (through libepoxy), portrait, resizable,
// first sized to fit the platform's screen in the desktop. Owned: closed with the object.
#include <SDL.h>

#include <glm/glm.hpp>
#include <string>

#include "desktop/Viewport.h"

namespace Desktop {

struct WindowSettings {
    std::string title = "Marrowby Hidden Pairs";
    glm::ivec2 size{0, 0};  // window size; 0 x 0: the screen scaled to fit the desktop
    bool vsync = true;
};

class Window {
  public:
    // Opens the window; throws std::runtime_error with SDL's reason when it cannot (no X or
    // Wayland display, no OpenGL 3.3).
    Window(glm::ivec2 screen, const WindowSettings& settings);
    // Whether the environment names an X or a Wayland display to open windows on.
    static bool HasDisplay();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    // The framebuffer's size in pixels (may differ from the window's size on a dense display).
    glm::ivec2 framebufferSize() const;
    // Framebuffer pixels per window unit, per axis (mouse events come in window units).
    glm::vec2 pixelsPerUnit() const;
    // Where the platform's screen lands in the framebuffer now.
    Viewport viewport() const;
    // Shows the frame drawn.
    void Swap() const { SDL_GL_SwapWindow(window_); }

  private:
    glm::ivec2 screen_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace Desktop
