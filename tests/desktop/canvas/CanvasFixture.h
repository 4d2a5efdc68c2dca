#pragma once
// A world whose canvas is drawn for real: a hidden SDL window gives a GL 3.3 core context (one for
// the whole test program), the canvas renderer draws into an offscreen framebuffer of the
// platform's screen size over a known background, and the pixels are read back. With
// MARROWBY_CANVAS_SHOTS set to a folder, each render is also written there as a PNG.
#include <epoxy/gl.h>
#include <gmock/gmock.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "desktop/canvas/CanvasRenderer.h"
#include "support/TestWorld.h"

namespace Engine {
class GameObject;
}

namespace CanvasTesting {

// A colour within rounding of the expected one (any glm vector).
MATCHER_P(ColourNear, expected, "") { return glm::length(arg - expected) < 0.02f; }

class CanvasFixture : public TestSupport::TestWorld {
  protected:
    static constexpr glm::vec4 kBackground{0.5f, 0.0f, 0.5f, 1.0f};

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    CanvasFixture();
    ~CanvasFixture() override;

    // Starts again on a world that reads its resources from `folder`.
    void UseResources(const std::string& folder);
    // Sets the platform's screen; the framebuffer follows at the next render.
    void SetScreen(int width, int height);
    // A widget object under `parent` (or a root) whose rectangle is `rect` when the parent's is
    // the screen or starts at its bottom-left corner: x, y, width, height in pixels.
    Engine::GameObject* Widget(const std::string& name, glm::vec4 rect,
                               Engine::GameObject* parent = nullptr);
    // Draws the canvas and reads the framebuffer back; `shot` names the PNG when shots are on.
    void Render(const std::string& shot = "");
    // The colour at a screen point of the last render (rgba, 0 to 1).
    glm::vec4 Pixel(glm::vec2 screen) const;
    // How many pixels of a screen rectangle differ from the background, or from the same
    // rectangle of an earlier render's `pixels()`.
    int Ink(glm::vec4 rect) const;
    int Ink(glm::vec4 rect, const std::vector<unsigned char>& earlier) const;
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // A touch of finger 0 at a screen point: down, a frame, up, a frame.
    void Tap(glm::vec2 screen);
    Desktop::CanvasRenderer& renderer() { return *renderer_; }

  private:
    std::unique_ptr<Desktop::CanvasRenderer> renderer_;
    GLuint framebuffer_ = 0, colour_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
};

// Writes rgba pixels, rows bottom first, as a PNG; false when it cannot.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgba);

}  // namespace CanvasTesting
