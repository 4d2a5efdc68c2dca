// The portrait screen fitted whole into any window, and pointer positions mapped back through it.
#include <gtest/gtest.h>

#include "desktop/Letterbox.h"

namespace {

struct Fit {
    glm::ivec2 framebuffer;
    Desktop::Viewport expected;
};

TEST(Letterbox, FitsTheScreenWholeAndCentred) {
    const glm::ivec2 screen{1080, 1920};
    for (const Fit& f : {
             Fit{{1080, 1920}, {0, 0, 1080, 1920}},    // the reference size
             Fit{{540, 960}, {0, 0, 540, 960}},        // half of it
             Fit{{1920, 1080}, {656, 0, 608, 1080}},   // landscape: bars left and right
             Fit{{1080, 2400}, {0, 240, 1080, 1920}},  // taller: bars above and below
             Fit{{1, 1}, {0, 0, 1, 1}},                // never an empty viewport
             Fit{{0, 0}, {0, 0, 0, 0}},                // a minimised window
         }) {
        const Desktop::Viewport vp = Desktop::FitViewport(f.framebuffer, screen);
        EXPECT_EQ(vp.x, f.expected.x) << f.framebuffer.x << "x" << f.framebuffer.y;
        EXPECT_EQ(vp.y, f.expected.y) << f.framebuffer.x << "x" << f.framebuffer.y;
        EXPECT_EQ(vp.width, f.expected.width) << f.framebuffer.x << "x" << f.framebuffer.y;
        EXPECT_EQ(vp.height, f.expected.height) << f.framebuffer.x << "x" << f.framebuffer.y;
    }
}

TEST(Letterbox, APointerMapsToTheScreenPointDrawnUnderIt) {
    const glm::ivec2 screen{1080, 1920};
    const Desktop::Viewport vp = Desktop::FitViewport({1920, 1080}, screen);
    // The window counts from the top left, the screen from the bottom left.
    const glm::vec2 topLeftOfScreen{static_cast<float>(vp.x), 0.0f};
    EXPECT_EQ(Desktop::FramebufferToScreen(topLeftOfScreen, 1080, vp, screen), glm::vec2(0, 1920));
    const glm::vec2 p = Desktop::FramebufferToScreen({900, 700}, 1080, vp, screen);
    const glm::vec2 back = Desktop::ScreenToFramebuffer(p, vp, screen);
    EXPECT_NEAR(back.x, 900, 1e-3);
    EXPECT_NEAR(back.y, 1080 - 700, 1e-3);
    // A click on a bar lies off the screen, where no widget or item is.
    EXPECT_LT(Desktop::FramebufferToScreen({10, 500}, 1080, vp, screen).x, 0.0f);
}

}  // namespace
