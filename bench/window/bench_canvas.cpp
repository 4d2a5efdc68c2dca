// The canvas pass of a window: the stage's heads-up display drawn at 1080 x 1920 into an offscreen
// framebuffer on the GL of the machine (Mesa's software rasteriser under Xvfb), alone and with the
// settings pop-up open over it. Reports the CPU time of the pass (widget walk, layout, batching
// and the GL calls, not the rasterising: no finish inside the timing), the whole pass with the
// driver's rasterising, the draw calls a frame and the atlas pages the pictures fill.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "desktop/canvas/CanvasRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/RichLabel.h"
#include "tests/support/StageHud.h"

namespace {

// A hidden window's GL 3.3 core context and a 1080 x 1920 framebuffer, for the whole program.
struct Gl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint framebuffer = 0, colour = 0;
    Gl() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("no display (run under xvfb-run): ") +
                                     SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) throw std::runtime_error(std::string("no GL 3.3: ") + SDL_GetError());
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1080, 1920);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    }
    ~Gl() {
        glDeleteRenderbuffers(1, &colour);
        glDeleteFramebuffers(1, &framebuffer);
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// The context; null (with the reason in `why`) where there is no display.
Gl* TheGl(std::string& why) {
    static std::unique_ptr<Gl> gl;
    static std::string failure;
    if (!gl && failure.empty()) try {
            gl = std::make_unique<Gl>();
        } catch (const std::exception& e) {
            failure = e.what();
        }
    why = failure;
    return gl.get();
}

// Draws `world`'s canvas again and again, reporting the CPU time, draw calls and atlas pages.
void Measure(benchmark::State& state, Engine::World& world, Gl& gl) {
    world.Step(0.016f);
    Desktop::CanvasRenderer renderer(world);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    renderer.Draw({0, 0, 1080, 1920});  // fonts and sprites load here, outside the timing
    glFinish();
    double cpu = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw({0, 0, 1080, 1920});
        cpu += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        glFinish();
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = renderer.drawCalls();
    state.counters["atlas_pages"] = static_cast<double>(renderer.atlasPages());
    state.counters["widgets"] = static_cast<double>(Engine::GraphicsInDrawOrder(world).size());
}

void Frame(benchmark::State& state, bool withSettings) {
    std::string why;
    Gl* gl = TheGl(why);
    if (!gl) {
        state.SkipWithError(why.c_str());
        return;
    }
    Engine::World world;
    TestSupport::LoadStageHud(world);
    if (withSettings)
        Engine::Instantiate(world, *world.resources().LoadTemplate("templates/SettingUI"));
    Measure(state, world, *gl);
}

// The consent dialog with a tracking message of 60 KB in one paragraph, then of 5,000 lines, then
// one word of 30,000 characters: only what its box shows is laid out and drawn.
void BM_CanvasLongMessage(benchmark::State& state) {
    std::string why;
    Gl* gl = TheGl(why);
    if (!gl) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::string text;
    if (state.range(0) == 0)
        while (text.size() < 60000) text += "Our partners and we measure how the game is played. ";
    else if (state.range(0) == 1)
        for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
    else
        text.assign(30000, 'w');
    Engine::World world;
    world.platform().screenWidth = 1080;
    world.platform().screenHeight = 1920;
    Engine::GameObject* dialog =
        Engine::Instantiate(world, *world.resources().LoadTemplate("templates/ConsentDialog"));
    dialog->FindChild("Frame/Message")->GetComponent<Engine::RichLabel>()->text = text;
    Measure(state, world, *gl);
}

void BM_CanvasHud(benchmark::State& state) { Frame(state, false); }
void BM_CanvasHudWithSettings(benchmark::State& state) { Frame(state, true); }
BENCHMARK(BM_CanvasHud)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasHudWithSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasLongMessage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
