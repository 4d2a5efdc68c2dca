/*
 * Reads the framebuffer into top-down RGBA rows, the order a PNG wants, while lookups count from
 * the bottom as GL does. ReadFramebuffer flips the rows once, and At flips its y to match.
 */
#include "desktop/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC  // ours alone: another unit may build its own copy
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Desktop {

// In an image 2 wide and 3 high, (1, 0) is byte (2 * 2 + 1) * 4 = 20, the last pixel stored.
// Outside, alpha is 0 too, which tells it from a pixel that was read back.
glm::u8vec4 Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) *
                     4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Pixels ReadFramebuffer(int width, int height) {
    Pixels p;
    p.width = width;
    p.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    // Rows must be packed without padding, or a larger alignment set elsewhere could overrun the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)),
                    row,
                    p.rgba.begin() +
                        static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)));
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;  // the window shows no alpha
    return p;
}

bool WritePng(const std::string& file, const Pixels& pixels) {
    return stbi_write_png(file.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                          pixels.width * 4) != 0;
}

}  // namespace Desktop
