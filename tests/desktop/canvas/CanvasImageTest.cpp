#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "desktop/canvas/CanvasFixture.h"
#include "engine/core/GameObject.h"
#include "engine/storage/FileRead.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "support/BadFiles.h"
#include "support/TempFolder.h"

namespace {

using CanvasTesting::CanvasFixture;
using CanvasTesting::ColourNear;

struct CanvasImageTest : CanvasFixture {
    CanvasImageTest() { SetScreen(400, 300); }
    Engine::Image* MakeImage(glm::vec4 rect, glm::vec4 color, const std::string& sprite = "") {
        auto* image = Widget("image", rect)->AddComponent<Engine::Image>();
        image->color = color;
        image->sprite = sprite;
        return image;
    }
};

TEST_F(CanvasImageTest, APlainImageBlendsItsColourAtItsOpacityInsideItsRectangleOnly) {
    MakeImage({100, 50, 200, 100}, {0, 1, 0, 0.5f});
    Render("plain_half_green");
    const glm::vec4 blended = kBackground * 0.5f + glm::vec4(0, 1, 0, 1) * 0.5f;
    EXPECT_THAT(glm::vec3(Pixel({101, 51})), ColourNear(glm::vec3(blended)));
    EXPECT_THAT(glm::vec3(Pixel({298, 148})), ColourNear(glm::vec3(blended)));
    EXPECT_THAT(glm::vec3(Pixel({99, 100})), ColourNear(glm::vec3(kBackground)));
    EXPECT_THAT(glm::vec3(Pixel({200, 151})), ColourNear(glm::vec3(kBackground)));
}

TEST_F(CanvasImageTest, AGaugeFillsFromTheLeftUpToItsFillAmount) {
    Engine::Image* gauge = MakeImage({0, 0, 400, 40}, {1, 1, 1, 1});
    for (float fill : {0.5f, 0.25f, 0.0f, 1.0f}) {
        gauge->SetFillAmount(fill);
        Render();
        const float edge = 400 * fill;
        SCOPED_TRACE(fill);
        if (fill > 0) {
            EXPECT_THAT(glm::vec3(Pixel({edge - 2, 20})), ColourNear(glm::vec3(1)));
        }
        if (fill < 1) {
            EXPECT_THAT(glm::vec3(Pixel({edge + 2, 20})), ColourNear(glm::vec3(kBackground)));
        }
    }
}

TEST_F(CanvasImageTest, LaterWidgetsDrawOverEarlierOnesAsTouchesSeeThem) {
    Engine::GameObject* panel = Widget("panel", {0, 0, 400, 300});
    panel->AddComponent<Engine::Image>()->color = {1, 0, 0, 1};
    Widget("child", {0, 0, 100, 100}, panel)->AddComponent<Engine::Image>()->color = {0, 0, 1, 1};
    Render();
    EXPECT_THAT(glm::vec3(Pixel({50, 50})), ColourNear(glm::vec3(0, 0, 1)));
    EXPECT_THAT(glm::vec3(Pixel({150, 150})), ColourNear(glm::vec3(1, 0, 0)));
}

// A 32 x 32 sprite: a red frame 8 pixels wide round a green middle, nine-sliced by its frame.
struct NineSliceTest : CanvasImageTest {
    TestSupport::TempFolder folder;
    NineSliceTest() {
        std::filesystem::create_directories(folder / "sprites");
        std::vector<unsigned char> rgba(32 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool frame = x < 8 || y < 8 || x >= 24 || y >= 24;
                unsigned char* p = &rgba[static_cast<size_t>((y * 32 + x) * 4)];
                p[0] = frame ? 255 : 0;
                p[1] = frame ? 0 : 255;
                p[2] = 0;
                p[3] = 255;
            }
        CanvasTesting::WritePng(folder / "sprites/Frame.png", 32, 32, rgba);
        std::ofstream(folder / "sprites/Frame.json")
            << R"({"type": "Sprite", "fields": {"width": 32, "height": 32, "image": "Frame.png",
                  "border": [8, 8, 8, 8]}})";
        std::ofstream(folder / "sprites/NoFile.json")
            << R"({"type": "Sprite", "fields": {"width": 32, "height": 32, "image": "Gone.png"}})";
        UseResources(folder.path());
        SetScreen(400, 300);
    }
};

TEST_F(NineSliceTest, CornersKeepTheirSizeWhileTheMiddleStretches) {
    MakeImage({50, 50, 300, 200}, {1, 1, 1, 1}, "Frame");
    Render("nine_slice");
    // Inside the 8-pixel frame at every corner, and just past it: a stretched frame would be 75
    // pixels wide along x here.
    for (glm::vec2 corner :
         {glm::vec2(50, 50), glm::vec2(342, 50), glm::vec2(50, 242), glm::vec2(342, 242)}) {
        SCOPED_TRACE(testing::Message() << corner.x << "," << corner.y);
        EXPECT_THAT(glm::vec3(Pixel(corner + glm::vec2(4))), ColourNear(glm::vec3(1, 0, 0)));
    }
    EXPECT_THAT(glm::vec3(Pixel({70, 70})), ColourNear(glm::vec3(0, 1, 0)));
    EXPECT_THAT(glm::vec3(Pixel({200, 54})), ColourNear(glm::vec3(1, 0, 0)));
    EXPECT_THAT(glm::vec3(Pixel({200, 150})), ColourNear(glm::vec3(0, 1, 0)));
}

// A dimming rectangle small or as large as the screen (the backend draws large plain areas its
// own way) darkens the picture under it and leaves the one drawn after it as it is.
TEST_F(NineSliceTest, ADimOfAnySizeDarkensWhatIsUnderItAndNotWhatComesAfter) {
    struct Case {
        glm::vec4 rect;
        bool coversCorner;  // the top right corner of the screen
    };
    for (const Case& c : {Case{{0, 0, 150, 150}, false}, Case{{0, 0, 400, 300}, true}}) {
        SCOPED_TRACE(testing::Message() << c.rect.z << " x " << c.rect.w);
        Engine::Image* under = MakeImage({10, 10, 64, 64}, {1, 1, 1, 1}, "Frame");
        Engine::Image* dim = MakeImage(c.rect, {0, 0, 0, 0.4f});
        Engine::Image* over = MakeImage({200, 100, 64, 64}, {1, 1, 1, 1}, "Frame");
        Render();
        EXPECT_THAT(glm::vec3(Pixel({42, 42})), ColourNear(glm::vec3(0, 0.6f, 0)));
        EXPECT_THAT(glm::vec3(Pixel({232, 132})), ColourNear(glm::vec3(0, 1, 0)));
        EXPECT_THAT(glm::vec3(Pixel({204, 104})), ColourNear(glm::vec3(1, 0, 0)));
        EXPECT_THAT(glm::vec3(Pixel({390, 290})),
                    ColourNear(glm::vec3(kBackground) * (c.coversCorner ? 0.6f : 1.0f)));
        for (Engine::Image* image : {under, dim, over}) image->gameObject().SetActive(false);
    }
}

// Text at ever new sizes (a window resized again and again) keeps the atlas to a few pages, and
// what was drawn before it started again is drawn the same after.
TEST_F(NineSliceTest, GlyphsAtManySizesKeepTheAtlasSmallAndTheFrameTheSame) {
    MakeImage({10, 10, 64, 64}, {1, 1, 1, 1}, "Frame");
    auto* label = Widget("text", {0, -2700, 4000, 3000})->AddComponent<Engine::RichLabel>();
    label->text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz";
    label->fontSize = 330;
    Render();
    const std::vector<unsigned char> first = pixels();
    ASSERT_GT(Ink({100, 0, 300, 300}), 5000);
    // The largest size's glyphs: what one frame adds at most.
    const size_t frame = renderer().atlasPages();
    size_t most = 0;
    for (int size = 320; size >= 200; size -= 10) {
        label->fontSize = static_cast<float>(size);
        Render();
        most = std::max(most, renderer().atlasPages());
    }
    EXPECT_LE(most, Desktop::CanvasRenderer::kMaxAtlasPages + frame);
    label->fontSize = 330;
    Render();
    EXPECT_EQ(Ink({0, 0, 400, 300}, first), 0);
}

TEST_F(NineSliceTest, ASpriteWhosePictureIsMissingDrawsPlainAndIsLoggedOnce) {
    MakeImage({0, 0, 100, 100}, {0, 0, 1, 1}, "NoFile");
    MakeImage({200, 0, 100, 100}, {0, 1, 1, 1}, "NoSuchSprite");
    for (int i = 0; i < 3; ++i) Render();
    EXPECT_THAT(glm::vec3(Pixel({50, 50})), ColourNear(glm::vec3(0, 0, 1)));
    EXPECT_THAT(glm::vec3(Pixel({250, 50})), ColourNear(glm::vec3(0, 1, 1)));
    EXPECT_EQ(Logged("Gone.png"), 1u);
}

// A picture that is no regular file (or one past any real size) draws the sprite plain, after a
// line saying what it is, and never ends or holds the program.
TEST_F(NineSliceTest, APictureThatIsNoRegularFileDrawsPlainAndSaysWhatItIs) {
    int n = 0;
    for (const TestSupport::BadFile& bad : TestSupport::BadFiles()) {
        SCOPED_TRACE(bad.name);
        const std::string name = "Bad" + std::to_string(++n);
        bad.plant(folder / ("sprites/" + name + ".png"), Engine::kMaxImageFileBytes);
        std::ofstream(folder / ("sprites/" + name + ".json"))
            << R"({"type": "Sprite", "fields": {"width": 32, "height": 32, "image": ")" + name +
                   R"(.png"}})";
        MakeImage({0, 0, 100, 100}, {0, 0, 1, 1}, name);
        Render();
        EXPECT_THAT(glm::vec3(Pixel({50, 50})), ColourNear(glm::vec3(0, 0, 1)));
        EXPECT_EQ(Logged(name + ".png is " + bad.name), 1u);
    }
}

}  // namespace
