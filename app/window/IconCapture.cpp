/*
 * Renders scenes through a desktop host, crops the captured frames to what was drawn and writes
 * each crop as a PNG with a JSON sprite beside it. Both passes take the same path: arrange the
 * scene's objects, draw a few frames, capture the last, cut out the game's screen, fit it to a
 * square and write it. They share one world and host, so the item pass runs first, while the
 * preview scene it searches is the one just loaded. A failure travels up as false and becomes an
 * exit code in RunIconCapture.
 */
#include "app/window/IconCapture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

#include "desktop/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameSettings.h"

namespace {

constexpr int kItemIcon = 256;   // pixels: the slots draw it at 180
constexpr int kStageIcon = 600;  // the result panel's icon box
// Frames drawn per icon: two to settle, then the captured third.
constexpr int kSettleFrames = 3;

// Whether a pixel shows the 3D pass's background (nothing drawn there).
bool IsBackground(const uint8_t* p) {
    const glm::vec4 bg = Desktop::SceneRenderer::background() * 255.0f;
    // Alpha is ignored, and the 1.5 tolerance absorbs rounding to bytes: a background of 127.5
    // matches both 127 and 128.
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<float>(p[c]) - bg[c]) > 1.5f) return false;
    return true;
}

// The frame's pixels inside the game's screen (rows from the top), the background made
// transparent when `keyOut`.
Desktop::Pixels ScreenPixels(Desktop::Host& host, bool keyOut) {
    const Desktop::Pixels& all = host.capture();
    const Desktop::Viewport v = host.viewport();
    Desktop::Pixels out{v.width, v.height, std::vector<uint8_t>(size_t(v.width) * v.height * 4)};
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) {
            // Captured rows run from the bottom, so they are flipped: with v.y 0 and height 1280,
            // output row 0 reads captured row 1279.
            const glm::u8vec4 c = all.At(v.x + x, v.y + v.height - 1 - y);
            uint8_t* p = &out.rgba[(size_t(y) * v.width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            if (keyOut && IsBackground(p)) p[0] = p[1] = p[2] = p[3] = 0;
        }
    return out;
}

// The smallest square around what was drawn, with a margin, scaled to `side` pixels.
Desktop::Pixels FitSquare(const Desktop::Pixels& in, int side, bool keyedOut) {
    // The bounds start inverted, so the first drawn pixel sets all four; x1 still at -1 afterwards
    // means nothing was drawn, and the result is a fully transparent square.
    int x0 = in.width, y0 = in.height, x1 = -1, y1 = -1;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            const uint8_t* p = &in.rgba[(size_t(y) * in.width + x) * 4];
            if (keyedOut ? p[3] == 0 : IsBackground(p)) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    Desktop::Pixels out{side, side, std::vector<uint8_t>(size_t(side) * side * 4, 0)};
    if (x1 < 0) return out;
    // The longer span plus 14 percent and 2 pixels: x 100 to 299 and y 200 to 349 give 199 * 114 /
    // 100 + 2 = 228. The added 2 keeps the size above zero for a single pixel.
    const int size = std::max(x1 - x0, y1 - y0) * 114 / 100 + 2;
    Desktop::Pixels square{size, size, std::vector<uint8_t>(size_t(size) * size * 4, 0)};
    const glm::vec4 bg = Desktop::SceneRenderer::background() * 255.0f;
    // The square's corner in input coordinates, negative when the margin passes the edge. In the
    // same example ox is 199 - 114 = 85 and oy is 274 - 114 = 160.
    const int ox = (x0 + x1) / 2 - size / 2, oy = (y0 + y1) / 2 - size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* q = &square.rgba[(size_t(y) * size + x) * 4];
            const int sx = ox + x, sy = oy + y;
            if (sx >= 0 && sy >= 0 && sx < in.width && sy < in.height) {
                std::copy_n(&in.rgba[(size_t(sy) * in.width + sx) * 4], 4, q);
            } else if (!keyedOut) {
                // Beyond the frame an opaque picture continues its background; a keyed one keeps
                // the zeros it was filled with, which are transparent.
                q[0] = uint8_t(bg.r), q[1] = uint8_t(bg.g), q[2] = uint8_t(bg.b), q[3] = 255;
            }
        }
    // Strides of 0 mean packed rows. Naming channel 3 as alpha weights colours by it, so the black
    // of keyed-out pixels does not darken the icon's edges.
    stbir_resize_uint8_srgb(square.rgba.data(), size, size, 0, out.rgba.data(), side, side, 0, 4, 3,
                            0);
    return out;
}

// The PNG goes first, so a failed image leaves no new JSON pointing at it.
bool WriteSprite(const std::string& dir, const std::string& key, const Desktop::Pixels& pixels) {
    if (!Desktop::WritePng(dir + "/" + key + ".png", pixels)) return false;
    std::ofstream json(dir + "/" + key + ".json");
    json << R"({"type": "Sprite", "fields": {"width": )" << pixels.width << R"(, "height": )"
         << pixels.height << R"(, "image": ")" << key << R"(.png"}})" << '\n';
    std::printf("%s/%s.png\n", dir.c_str(), key.c_str());
    return bool(json);
}

void Draw(Desktop::Host& host, int frames) {
    for (int i = 1; i <= frames; ++i) {
        // The capture must be requested before the frame it records.
        if (i == frames) host.CaptureNextFrame();
        host.Frame();
    }
}

// A root object by name, active or not.
Engine::GameObject* Root(Engine::World& world, const std::string& name) {
    for (Engine::GameObject* o : world.FindAllRoots())
        if (o->name() == name) return o;
    return nullptr;
}

// A root that is missing is passed over silently.
void SetActive(Engine::World& world, const char* name, bool on) {
    if (Engine::GameObject* o = Root(world, name)) o->SetActive(on);
}

bool CaptureItems(Engine::World& world, Desktop::Host& host, const std::string& dir) {
    Engine::GameObject* items = Root(world, "Items");
    if (!items) return false;
    SetActive(world, "Canvas", false);
    SetActive(world, "Icon Camera", true);
    items->SetActive(true);
    // The list is taken before the loop below toggles the items, since activeSelf would then no
    // longer tell which ones the scene had switched on.
    std::vector<Engine::GameObject*> shown;
    for (Engine::GameObject* child : items->children())
        if (child->activeSelf()) shown.push_back(child);
    for (Engine::GameObject* item : shown) {
        for (Engine::GameObject* other : shown) other->SetActive(other == item);
        Draw(host, kSettleFrames);
        if (!WriteSprite(dir, "Icon_" + item->name(),
                         FitSquare(ScreenPixels(host, true), kItemIcon, true)))
            return false;
    }
    // No active item counts as a failure, whereas CaptureStages accepts zero stages.
    return !shown.empty();
}

bool CaptureStages(Engine::World& world, Desktop::Host& host, const std::string& dir) {
    auto settings = world.resources().Load<Marrowby::Data::GameSettings>("data/GameSettings");
    if (!settings) return false;
    for (int i = 0; i < settings->GetStageCount(); ++i) {
        Engine::Scene* stage = world.scenes().LoadScene(settings->GetStageSceneName(i));
        if (!stage) return false;
        // The diorama alone: no heads-up display, no buttons.
        for (Engine::GameObject* root : stage->GetRootGameObjects())
            if (root->name() == "HUD" || root->GetComponent<Engine::RectTransform>())
                root->SetActive(false);
        Draw(host, kSettleFrames);
        if (!WriteSprite(dir, settings->GetStageIcon(i),
                         FitSquare(ScreenPixels(host, false), kStageIcon, false)))
            return false;
    }
    return true;
}

}  // namespace

int RunIconCapture(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // The folder itself is tested, not the error, so one that already exists is accepted.
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "marrowby_window: --icons: cannot make the folder %s: %s\n",
                     dir.c_str(), error ? error.message().c_str() : "a file has its name");
        return 2;
    }
    Engine::World world;
    world.platform().isDevelopmentBuild = true;
    world.log().sink = [](const Engine::LogLine&) {};  // a stage alone misses its game: quiet
    if (!world.scenes().LoadScene("IconPreview")) {
        std::fputs("the icon preview scene did not load\n", stderr);
        return 1;
    }
    try {
        // Declared after the world, the host is destroyed before the world it draws.
        Desktop::Host host(world, {.window = {.size = {720, 1280}}, .fixedStep = true});
        // The first failure stops the work; sprites written before it stay in the folder.
        if (!CaptureItems(world, host, dir) || !CaptureStages(world, host, dir)) {
            std::fprintf(stderr, "cannot draw the icons into %s\n", dir.c_str());
            return 1;
        }
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "no window: %s (run it under xvfb-run)\n", e.what());
        return 2;
    }
    return 0;
}
