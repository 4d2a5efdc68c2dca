#pragma once
// Pixels read back from the window's framebuffer, and written as a PNG.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Desktop {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top

    // The colour at framebuffer pixel (x, y) counted from the bottom left; black outside.
    glm::u8vec4 At(int x, int y) const;
};

// The bound read framebuffer's pixels (the window's back buffer after a frame is drawn).
Pixels ReadFramebuffer(int width, int height);
// Writes `pixels` to `file` as a PNG; false when the file cannot be written.
bool WritePng(const std::string& file, const Pixels& pixels);

}  // namespace Desktop
