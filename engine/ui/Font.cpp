/*
 * Provides a world's font service and the built-in font's fixed cell measurements.
 */
#include "engine/ui/Font.h"

#include "engine/core/World.h"

namespace Engine {

Fonts& Fonts::Of(World& world) { return world.service<Fonts>(); }

float FixedFont::Advance(char32_t codePoint, float size) {
    return codePoint == U'\n' ? 0.0f : size * 0.5f;
}

GlyphImage FixedFont::Glyph(char32_t codePoint, float size) {
    if (codePoint <= U' ') return {};
    // At size 20 the inset is 2, giving a box from (2, -22) to (8, -2).
    const float inset = size * 0.1f;
    return {kTexture, {0, 0}, {1, 1}, {inset, -size * 1.2f + inset}, {size * 0.5f - inset, -inset}};
}

}  // namespace Engine
