// One drawn frame in a 1080 x 1920 window (run under xvfb-run: Mesa's software rasteriser), each
// beside the rasteriser's floor: the same triangles through the same cameras, each mesh's copies in
// one instanced draw with one flat shader, in the same window. Two sceneries: a synthetic diorama
// of 50, 200 and 800 sphere items on shelves, and the bundled stages as shipped (their 3D view
// alone, and with the heads-up display). CPU is the whole process's, the rasteriser's threads
// included; Time is the wall clock.
//   xvfb-run -a -s "-screen 0 1280x2000x24" build/release/bench_window
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/GlProgram.h"
#include "desktop/GpuMesh.h"
#include "desktop/Host.h"
#include "desktop/MeshLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Outline.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/ScalableBufferManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/DynamicResolution.h"

namespace {

// The host, or none when no window opens (no display: run under xvfb-run).
std::unique_ptr<Desktop::Host> Open(Engine::World& world, benchmark::State& state) {
    Desktop::HostSettings s;
    s.window.size = {1080, 1920};
    s.window.vsync = false;
    s.fixedStep = true;
    try {
        return std::make_unique<Desktop::Host>(world, s);
    } catch (const std::runtime_error& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

// A back board, shelves and `items` spheres in rows across the view, each with its (switched
// off) outline as the game's items carry.
void BuildDiorama(Engine::World& world, int items) {
    auto* camera = world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    camera->isMain = true;
    camera->orthographic = true;
    camera->orthographicSize = 5.2f;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100.0f;
    camera->transform().SetPosition({0, 0, -14});
    auto* back = world.CreateObject("Back")->AddComponent<Engine::MeshRenderer>();
    back->localBounds.size = {5.6f, 9.6f, 0.2f};
    back->transform().SetPosition({0, 0, 1});
    const int columns = items <= 50 ? 7 : items <= 200 ? 14 : 28;
    const int rows = (items + columns - 1) / columns;
    const float cell = 5.4f / static_cast<float>(columns);
    for (int r = 0; r < rows; ++r) {
        const float y = 4.4f - 8.8f * (static_cast<float>(r) + 0.5f) / static_cast<float>(rows);
        auto* shelf = world.CreateObject("Shelf")->AddComponent<Engine::MeshRenderer>();
        shelf->localBounds.size = {5.4f, 0.06f, 1.0f};
        shelf->transform().SetPosition({0, y - cell * 0.45f, 0});
        for (int c = 0; c < columns && r * columns + c < items; ++c) {
            Engine::GameObject* o = world.CreateObject("Item");
            o->transform().SetPosition({-2.7f + cell * (static_cast<float>(c) + 0.5f), y, 0});
            auto* m = o->AddComponent<Engine::MeshRenderer>();
            m->mesh = "sphere";
            m->localBounds.size = glm::vec3(cell * 0.8f);
            o->AddComponent<Engine::Outline>()->SetEnabled(false);
        }
    }
}

// The frames after `settle` untimed ones, with the 3D pass's draw calls and own work.
void MeasureFrames(benchmark::State& state, Engine::World& world, Desktop::Host& host, int settle) {
    for (int i = 0; i < settle; ++i) host.Frame();
    double prepare = 0;
    for (auto _ : state) {
        host.Frame();
        glFinish();
        prepare += host.scene().prepareMilliseconds();
    }
    state.counters["draw_calls"] = host.scene().drawCalls();
    state.counters["all_draw_calls"] = host.drawCalls();
    state.counters["cpu_ours_ms"] = prepare / static_cast<double>(state.iterations());
    state.counters["buffer_w"] = host.sceneBufferSize().x;
    state.counters["scale"] = Engine::ScalableBufferManager::Of(world).widthScaleFactor();
}

// range(1) = 1: with dynamic resolution on, after two seconds of frames to settle.
void BM_StageFrame(benchmark::State& state) {
    Engine::World world;
    std::unique_ptr<Desktop::Host> opened = Open(world, state);
    if (!opened) return;
    BuildDiorama(world, static_cast<int>(state.range(0)));
    if (state.range(1) != 0) world.CreateObject("control")->AddComponent<DynamicResolution>();
    MeasureFrames(state, world, *opened, state.range(1) != 0 ? 120 : 10);
}
BENCHMARK(BM_StageFrame)
    ->ArgsProduct({{50, 200, 800}, {0, 1}})
    ->ArgNames({"items", "dynamic"})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Loads bundled stage `n` alone (its game's managers missing: their complaints are silenced);
// without `hud` its canvases are switched off, leaving the 3D view.
bool OpenShippedStage(Engine::World& world, benchmark::State& state, int n, bool hud) {
    world.log().sink = [](const Engine::LogLine&) {};
    Engine::Scene* scene = world.scenes().LoadScene("Stage" + std::to_string(n));
    if (!scene) {
        state.SkipWithError("the stage does not load");
        return false;
    }
    if (!hud)
        for (Engine::GameObject* root : scene->GetRootGameObjects())
            if (root->name() == "HUD" || root->GetComponent<Engine::RectTransform>())
                root->SetActive(false);
    return true;
}

void BM_ShippedStage(benchmark::State& state) {
    Engine::World world;
    std::unique_ptr<Desktop::Host> opened = Open(world, state);
    if (!opened ||
        !OpenShippedStage(world, state, static_cast<int>(state.range(0)), state.range(1) != 0))
        return;
    MeasureFrames(state, world, *opened, 10);
}
BENCHMARK(BM_ShippedStage)
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->ArgNames({"stage", "hud"})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 3) in mat4 a_model;
layout(location = 11) in vec2 a_litShape;
layout(location = 12) in vec3 a_shapeDelta;
uniform mat4 u_viewProjection;
void main() {
    vec3 p = a_position + a_litShape.y * a_shapeDelta;
    gl_Position = u_viewProjection * (a_model * vec4(p, 1.0));
}
)";
constexpr const char* kFlatFragment = R"(#version 330 core
out vec4 o_color;
void main() { o_color = vec4(0.6, 0.6, 0.6, 1.0); }
)";

// The floor of whatever the world holds: per enabled camera, the renderers it draws, each
// sub-mesh's copies in one instanced draw of one flat colour, instances uploaded once.
class Floor {
  public:
    explicit Floor(Engine::World& world)
        : meshes_(world, (glGenBuffers(1, &instances_), instances_)),
          flat_(kFlatVertex, kFlatFragment) {
        std::vector<Desktop::Instance> all;
        const Engine::RenderFrame& frame = Engine::RenderList::Of(world).Build();
        for (const Engine::RenderView& view : frame.views) {
            std::map<std::pair<const Desktop::GpuMesh*, size_t>, std::vector<Desktop::Instance>>
                byMesh;
            for (const auto* seen : {&view.opaque, &view.blended})
                for (const Engine::SeenItem& s : *seen) {
                    const Engine::RenderItem& item = frame.items[s.item];
                    const Engine::RenderMesh& shape = frame.meshes[item.mesh];
                    const Desktop::GpuMesh* mesh = meshes_.For(shape);
                    if (!mesh) continue;
                    Desktop::Instance in{};
                    in.model = item.model;
                    if (shape.primitive)
                        in.shape = Desktop::ShapeOf(*shape.primitive, item.stretch);
                    byMesh[{mesh, item.subMesh}].push_back(in);
                }
            Pass pass{view.viewProjection, {}};
            for (auto& [key, copies] : byMesh) {
                pass.draws.push_back({key.first, key.second, copies.size(), all.size()});
                triangles_ += key.first->triangles() * copies.size();
                all.insert(all.end(), copies.begin(), copies.end());
            }
            passes_.push_back(std::move(pass));
        }
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(all.size() * sizeof(Desktop::Instance)), all.data(),
                     GL_STATIC_DRAW);
        uViewProjection_ = flat_.Uniform("u_viewProjection");
    }
    ~Floor() { glDeleteBuffers(1, &instances_); }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    void Draw(SDL_Window* window) const {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1080, 1920);
        glEnable(GL_DEPTH_TEST);
        glFrontFace(GL_CW);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(flat_.id());
        for (const Pass& pass : passes_) {
            glClear(GL_DEPTH_BUFFER_BIT);
            glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &pass.viewProjection[0][0]);
            for (const Batch& b : pass.draws)
                b.mesh->Draw(b.subMesh, static_cast<GLsizei>(b.count), b.first);
        }
        SDL_GL_SwapWindow(window);
        glFinish();
    }
    // Triangles a frame draws, every camera's together.
    size_t triangles() const { return triangles_; }
    size_t drawCalls() const {
        size_t n = 0;
        for (const Pass& p : passes_) n += p.draws.size();
        return n;
    }

  private:
    struct Batch {
        const Desktop::GpuMesh* mesh;
        size_t subMesh, count, first;
    };
    struct Pass {
        glm::mat4 viewProjection;
        std::vector<Batch> draws;
    };
    GLuint instances_ = 0;
    Desktop::MeshLibrary meshes_;
    Desktop::GlProgram flat_;
    GLint uViewProjection_ = -1;
    std::vector<Pass> passes_;
    size_t triangles_ = 0;
};

void MeasureFloor(benchmark::State& state, Desktop::Host& host, Engine::World& world) {
    const Floor floor(world);
    for (int i = 0; i < 10; ++i) floor.Draw(host.window().sdl());
    for (auto _ : state) floor.Draw(host.window().sdl());
    state.counters["triangles"] = static_cast<double>(floor.triangles());
    state.counters["draw_calls"] = static_cast<double>(floor.drawCalls());
}

void BM_BareInstancedFloor(benchmark::State& state) {
    Engine::World world;
    std::unique_ptr<Desktop::Host> opened = Open(world, state);
    if (!opened) return;
    BuildDiorama(world, static_cast<int>(state.range(0)));
    MeasureFloor(state, *opened, world);
}
BENCHMARK(BM_BareInstancedFloor)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The floor of a shipped stage's 3D view: the triangles its cameras draw.
void BM_ShippedStageFloor(benchmark::State& state) {
    Engine::World world;
    std::unique_ptr<Desktop::Host> opened = Open(world, state);
    if (!opened || !OpenShippedStage(world, state, static_cast<int>(state.range(0)), false)) return;
    opened->Frame();  // the scene's starts
    MeasureFloor(state, *opened, world);
}
BENCHMARK(BM_ShippedStageFloor)
    ->DenseRange(1, 3)
    ->ArgName("stage")
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
