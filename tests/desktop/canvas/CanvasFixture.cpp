/*
 * Draws a test world's canvas into an offscreen framebuffer and keeps the pixels in memory for the
 * checks. The suite set-up opens the window and context that the GL calls rely on, and each
 * fixture has its own renderer and framebuffer. Render fills the pixel buffer, and Pixel and Ink
 * read only that buffer, so a change to the world shows in them only after another Render. Rows
 * are stored bottom first, which lets screen points index them without a flip.
 */
#include "desktop/canvas/CanvasFixture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace CanvasTesting {

namespace {
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
}  // namespace

bool WritePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgba) {
    // PNG rows run from the top down while the buffer starts at the bottom, so the writer has to
    // flip them.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

void CanvasFixture::SetUpTestSuite() {
    if (window) return;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no display (run under xvfb-run): ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("canvas test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    context = SDL_GL_CreateContext(window);
    if (!context) throw std::runtime_error(std::string("no GL 3.3 context: ") + SDL_GetError());
}

void CanvasFixture::TearDownTestSuite() {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    // Clearing the handles lets the next suite's set-up get past its early return and open a new
    // window.
    context = nullptr;
    window = nullptr;
    SDL_Quit();
}

CanvasFixture::CanvasFixture() : renderer_(std::make_unique<Desktop::CanvasRenderer>(world())) {}

CanvasFixture::~CanvasFixture() {
    renderer_.reset();
    // GL ignores the name 0, so a fixture that never rendered can pass through here too.
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void CanvasFixture::UseResources(const std::string& folder) {
    // The renderer was built on the world that Remake replaces, so it goes first and a new one is
    // built on the new world.
    renderer_.reset();
    Engine::WorldOptions options;
    options.resourceDir = folder;
    Remake(std::move(options));
    renderer_ = std::make_unique<Desktop::CanvasRenderer>(world());
}

void CanvasFixture::SetScreen(int width, int height) {
    Engine::Platform& p = world().platform();
    p.screenWidth = width;
    p.screenHeight = height;
    p.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

Engine::GameObject* CanvasFixture::Widget(const std::string& name, glm::vec4 rect,
                                          Engine::GameObject* parent) {
    Engine::GameObject* o = Make(name);
    if (parent) o->SetParent(parent, false);
    auto* rt = o->AddComponent<Engine::RectTransform>();
    // With both anchors and the pivot at the parent's bottom-left corner, the size delta is the
    // size itself and the anchored position is the widget's own corner: {50, 50, 300, 200} covers
    // x from 50 to 350 and y from 50 to 250.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {rect.z, rect.w};
    rt->SetAnchoredPosition({rect.x, rect.y});
    return o;
}

void CanvasFixture::Render(const std::string& shot) {
    const Engine::Platform& p = world().platform();
    // The stored size starts at 0 by 0, so the first render creates the framebuffer; later ones
    // reuse it until the screen's size changes.
    if (p.screenWidth != width_ || p.screenHeight != height_) {
        glDeleteRenderbuffers(1, &colour_);
        glDeleteFramebuffers(1, &framebuffer_);
        width_ = p.screenWidth;
        height_ = p.screenHeight;
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->Draw({0, 0, width_, height_});
    pixels_.assign(static_cast<size_t>(width_ * height_ * 4), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (const char* folder = std::getenv("MARROWBY_CANVAS_SHOTS"); folder && !shot.empty())
        WritePng(std::string(folder) + "/" + shot + ".png", width_, height_, pixels_);
}

glm::vec4 CanvasFixture::Pixel(glm::vec2 screen) const {
    const int x = static_cast<int>(std::floor(screen.x)),
              y = static_cast<int>(std::floor(screen.y));
    // No drawn colour has negative channels, so a point off the picture, or one asked for before
    // the first render, cannot pass for a real colour.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(-1.0f);
    // Four bytes a pixel, row after row: on a picture 400 wide, the point (101, 51) starts at byte
    // (51 * 400 + 101) * 4 = 82004.
    const size_t at = static_cast<size_t>((y * width_ + x) * 4);
    return glm::vec4(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]) / 255.0f;
}

int CanvasFixture::Ink(glm::vec4 rect) const {
    std::vector<unsigned char> background(pixels_.size());
    // Fills a whole picture with the background, so that the other overload can index it like an
    // earlier render. The 0.5 channels become 128; a driver that rounds to 127 stays well under
    // the threshold there.
    for (size_t i = 0; i < background.size(); ++i)
        background[i] = static_cast<unsigned char>(std::lround(kBackground[i % 4] * 255.0f));
    return Ink(rect, background);
}

int CanvasFixture::Ink(glm::vec4 rect, const std::vector<unsigned char>& earlier) const {
    int ink = 0;
    // The rectangle is clipped to the picture, and its right and top edges are exclusive.
    for (int y = std::max(0, static_cast<int>(rect.y));
         y < std::min(height_, static_cast<int>(rect.y + rect.w)); ++y)
        for (int x = std::max(0, static_cast<int>(rect.x));
             x < std::min(width_, static_cast<int>(rect.x + rect.z)); ++x) {
            const size_t at = static_cast<size_t>((y * width_ + x) * 4);
            int diff = 0;
            // Red, green and blue differences are summed and alpha is left out. A change of 7 in
            // each gives 21 and counts as ink; 6 in each gives 18 and does not. An earlier picture
            // too small for the rectangle makes `at` throw.
            for (size_t k = 0; k < 3; ++k)
                diff += std::abs(int{pixels_[at + k]} - int{earlier.at(at + k)});
            if (diff > 20) ++ink;
        }
    return ink;
}

void CanvasFixture::Tap(glm::vec2 screen) {
    Engine::Input& input = Engine::Input::Of(world());
    input.Inject(0, Engine::TouchPhase::Began, screen);
    // The touch gets a step of its own before it ends, so the world handles the down before the up
    // arrives.
    Step();
    input.Inject(0, Engine::TouchPhase::Ended, screen);
    Step();
}

}  // namespace CanvasTesting
