/*
 * Collects quads as vertices and indices, and groups neighbouring quads of one texture into one
 * draw command. AddQuad cuts each quad to its clip first, so labels with different boxes can still
 * share a command.
 */
#include "engine/canvas/DrawList.h"

#include <algorithm>

namespace Engine {

// Leaves spriteImages alone, since texture ids given out earlier index into it.
void DrawList::Clear(glm::vec2 size) {
    screen = size;
    vertices.clear();
    indices.clear();
    commands.clear();
    texts.clear();
}

namespace {
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

void DrawList::AddQuad(TextureId texture, const Rect& clip, glm::vec2 lo, glm::vec2 hi,
                       glm::vec2 uvLo, glm::vec2 uvHi, glm::vec4 color) {
    if (color.a <= 0.0f) return;
    for (int axis = 0; axis < 2; ++axis) {
        // A flipped axis swaps its texture coordinates along with its corners, so the picture
        // stays mirrored.
        if (lo[axis] > hi[axis]) {
            std::swap(lo[axis], hi[axis]);
            std::swap(uvLo[axis], uvHi[axis]);
        }
        const float span = hi[axis] - lo[axis];
        const float from = axis == 0 ? clip.x : clip.y;
        const float to = from + (axis == 0 ? clip.width : clip.height);
        // Written as a negation so that a NaN span is dropped along with an empty one.
        if (!(span > 0) || lo[axis] >= to || hi[axis] <= from) return;
        // Taken before either cut, so both use the full span. A quad from 0 to 100 with u from 0
        // to 1, clipped at 25, gets u 0.25 there.
        const float du = (uvHi[axis] - uvLo[axis]) / span;
        if (lo[axis] < from) {
            uvLo[axis] += (from - lo[axis]) * du;
            lo[axis] = from;
        }
        if (hi[axis] > to) {
            uvHi[axis] -= (hi[axis] - to) * du;
            hi[axis] = to;
        }
    }
    const Rect whole = screenRect();
    if (commands.empty() || commands.back().texture != texture ||
        !SameRect(commands.back().clip, whole))
        commands.push_back({texture, whole, static_cast<uint32_t>(indices.size()), 0});
    // Taken before the four corners go in: indices count from the start of the whole list, not of
    // the command.
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.push_back({lo, uvLo, color});
    vertices.push_back({{hi.x, lo.y}, {uvHi.x, uvLo.y}, color});
    vertices.push_back({hi, uvHi, color});
    vertices.push_back({{lo.x, hi.y}, {uvLo.x, uvHi.y}, color});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + k);
    commands.back().indexCount += 6;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return {x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
}

}  // namespace Engine
