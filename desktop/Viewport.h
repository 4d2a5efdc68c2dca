#pragma once
// Where the game's screen lands in the window's framebuffer: the platform's portrait screen scaled
// to fit and letterboxed.
namespace Desktop {

// A rectangle of framebuffer pixels, origin at the bottom left (as OpenGL counts).
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace Desktop
