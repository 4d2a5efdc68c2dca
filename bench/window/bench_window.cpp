// One drawn frame of a stage-sized diorama in a 1080 x 1920 window (run under xvfb-run: Mesa's
// software rasteriser), at 50, 200 and 800 sphere items on shelves, beside the rasteriser's floor:
// the same triangles in one instanced draw with one flat shader, in the same window.
//   xvfb-run -a -s "-screen 0 1280x2000x24" build/release/bench_window
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <stdexcept>

#include "desktop/CameraMatrix.h"
#include "desktop/GlProgram.h"
#include "desktop/GpuMesh.h"
#include "desktop/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Outline.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScalableBufferManager.h"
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

// range(1) = 1: with dynamic resolution on, after two seconds of frames to settle.
void BM_StageFrame(benchmark::State& state) {
    Engine::World world;
    std::unique_ptr<Desktop::Host> opened = Open(world, state);
    if (!opened) return;
    Desktop::Host& host = *opened;
    BuildDiorama(world, static_cast<int>(state.range(0)));
    if (state.range(1) != 0) world.CreateObject("control")->AddComponent<DynamicResolution>();
    const int settle = state.range(1) != 0 ? 120 : 10;  // past the driver's shader compiles
    for (int i = 0; i < settle; ++i) host.Frame();
    double prepare = 0;
    for (auto _ : state) {
        host.Frame();
        glFinish();
        prepare += host.scene().prepareMilliseconds();
    }
    state.counters["draw_calls"] = host.drawCalls();
    state.counters["cpu_ours_ms"] = prepare / static_cast<double>(state.iterations());
    state.counters["buffer_w"] = host.sceneBufferSize().x;
    state.counters["scale"] = Engine::ScalableBufferManager::Of(world).widthScaleFactor();
}
BENCHMARK(BM_StageFrame)
    ->ArgsProduct({{50, 200, 800}, {0, 1}})
    ->ArgNames({"items", "dynamic"})
    ->Unit(benchmark::kMillisecond);

constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 3) in mat4 a_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0)); }
)";
constexpr const char* kFlatFragment = R"(#version 330 core
out vec4 o_color;
void main() { o_color = vec4(0.6, 0.6, 0.6, 1.0); }
)";

// The floor: the same diorama's triangles, each shape's copies in one instanced draw, one flat
// shader, the same camera and window.
void BM_BareInstancedFloor(benchmark::State& state) {
    Engine::World world;
    std::unique_ptr<Desktop::Host> opened = Open(world, state);
    if (!opened) return;
    Desktop::Host& host = *opened;
    BuildDiorama(world, static_cast<int>(state.range(0)));
    std::vector<Desktop::Instance> spheres, boxes;
    for (Engine::MeshRenderer* r : world.FindObjectsByType<Engine::MeshRenderer>()) {
        Desktop::Instance in;
        in.model = glm::scale(glm::translate(r->transform().LocalToWorld(), r->localBounds.center),
                              r->localBounds.size);
        (r->mesh == "sphere" ? spheres : boxes).push_back(in);
    }
    GLuint instances = 0;
    glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    std::vector<Desktop::Instance> all = spheres;
    all.insert(all.end(), boxes.begin(), boxes.end());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Desktop::Instance)),
                 all.data(), GL_STATIC_DRAW);
    {
        Desktop::GpuMesh sphere(Desktop::BuildPrimitive(Engine::Primitive::Sphere, glm::vec3(1)),
                                instances, true);
        Desktop::GpuMesh box(Desktop::BuildPrimitive(Engine::Primitive::Cube, glm::vec3(1)),
                             instances, true);
        Desktop::GlProgram flat(kFlatVertex, kFlatFragment);
        const glm::mat4 vp = Desktop::ViewProjection(*Engine::Camera::Main(world));
        auto frame = [&] {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, 1080, 1920);
            glEnable(GL_DEPTH_TEST);
            glFrontFace(GL_CW);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glUseProgram(flat.id());
            glUniformMatrix4fv(flat.Uniform("u_viewProjection"), 1, GL_FALSE, &vp[0][0]);
            sphere.Draw(0, static_cast<GLsizei>(spheres.size()), 0);
            box.Draw(0, static_cast<GLsizei>(boxes.size()), spheres.size());
            SDL_GL_SwapWindow(host.window().sdl());
            glFinish();
        };
        for (int i = 0; i < 10; ++i) frame();
        for (auto _ : state) frame();
        state.counters["triangles"] = static_cast<double>(sphere.triangles() * spheres.size() +
                                                          box.triangles() * boxes.size());
    }
    glDeleteBuffers(1, &instances);
}
BENCHMARK(BM_BareInstancedFloor)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
