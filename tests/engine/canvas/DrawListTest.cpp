/*
 * Checks the geometry a draw list records, with no window or renderer: first how one quad is cut
 * to a clip rectangle, then how several quads are grouped into commands. Both tests call Clear
 * with a screen size before adding quads.
 */
#include <gtest/gtest.h>

#include "engine/canvas/DrawList.h"

namespace {

// A quad cut to its clip keeps the part of its picture that shows; one wholly outside, empty or
// transparent adds nothing.
TEST(DrawList, AQuadIsCutToItsClipWithItsTextureCoordinates) {
    // The right and top case is 40 x 20 from (80, 90). The clip ends at 100 and leaves 20 of the
    // 40 and 10 of the 20, so the texture coordinates stop at 0.5. In the reversed case the
    // corners are put in order and their coordinates swap along with them, which keeps the picture
    // mirrored.
    const Engine::Rect clip{0, 0, 100, 100};
    struct Case {
        const char* name;
        glm::vec2 lo, hi;
        glm::vec4 color;
        bool drawn;
        glm::vec2 drawnLo, drawnHi, uvLo, uvHi;
    } cases[] = {
        {"inside", {10, 10}, {50, 30}, glm::vec4(1), true, {10, 10}, {50, 30}, {0, 0}, {1, 1}},
        {"past the right and top",
         {80, 90},
         {120, 110},
         glm::vec4(1),
         true,
         {80, 90},
         {100, 100},
         {0, 0},
         {0.5f, 0.5f}},
        {"past the left",
         {-50, 0},
         {50, 10},
         glm::vec4(1),
         true,
         {0, 0},
         {50, 10},
         {0.5f, 0},
         {1, 1}},
        {"given the other way round",
         {50, 30},
         {10, 10},
         glm::vec4(1),
         true,
         {10, 10},
         {50, 30},
         {1, 1},
         {0, 0}},
        {"outside", {120, 0}, {150, 10}, glm::vec4(1), false, {}, {}, {}, {}},
        {"empty", {10, 10}, {10, 30}, glm::vec4(1), false, {}, {}, {}, {}},
        {"transparent", {10, 10}, {50, 30}, glm::vec4(1, 1, 1, 0), false, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::DrawList list;
        list.Clear({400, 300});
        list.AddQuad(1, clip, c.lo, c.hi, {0, 0}, {1, 1}, c.color);
        ASSERT_EQ(list.commands.size(), c.drawn ? 1u : 0u);
        // With nothing drawn there are no vertices to index below.
        if (!c.drawn) continue;
        // Vertices 0 and 2 are opposite corners, enough to fix the whole rectangle.
        EXPECT_EQ(list.vertices[0].position, c.drawnLo);
        EXPECT_EQ(list.vertices[2].position, c.drawnHi);
        EXPECT_EQ(list.vertices[0].uv, c.uvLo);
        EXPECT_EQ(list.vertices[2].uv, c.uvHi);
        // Commands keep the screen's clip, so the backend batches across clipped texts.
        EXPECT_EQ(list.commands[0].clip.width, 400);
    }
}

TEST(DrawList, ANewTextureStartsACommandAndTheSameOneExtendsIt) {
    Engine::DrawList list;
    list.Clear({100, 100});
    const Engine::Rect all = list.screenRect();
    // The last quad uses texture 1 again but must not join the first command, or it would be drawn
    // before the plain quad it was added after.
    for (Engine::TextureId t : {1u, 1u, Engine::kPlain, 1u})
        list.AddQuad(t, all, {0, 0}, {10, 10}, {0, 0}, {1, 1}, glm::vec4(1));
    // The runs are two quads, one and one, so 12, 6 and 6 indices.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].firstIndex, 12u);
    EXPECT_EQ(list.commands[2].texture, 1u);
    EXPECT_EQ(list.indices.size(), 24u);
    // Indices count through the whole list and do not restart with a command: four quads have 16
    // vertices, and the last index names vertex 15.
    EXPECT_EQ(list.indices[23], 15u);
    list.Clear({100, 100});
    EXPECT_TRUE(list.vertices.empty() && list.indices.empty() && list.commands.empty());
}

}  // namespace
