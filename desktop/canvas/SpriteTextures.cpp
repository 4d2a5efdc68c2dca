#include "desktop/canvas/SpriteTextures.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/storage/FileRead.h"
#include "engine/ui/Sprite.h"

// Our own copy of the decoder, local to this file, so no other user of stb in the program can
// clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace Desktop {

const AtlasPlace& SpriteTextures::Get(const std::string& file) {
    auto found = cache_.find(file);
    if (found != cache_.end()) return found->second;
    AtlasPlace place = LoadPng(file);
    if (!place.texture) place = atlas_.Solid();
    return cache_.emplace(file, place).first->second;
}

AtlasPlace SpriteTextures::LoadPng(const std::string& file) {
    const std::string path = world_.resources().Resolve(Engine::Sprite::kFolder + file);
    const std::string bytes =
        Engine::ReadFile(path, Engine::kMaxImageFileBytes, &world_.log()).value_or("");
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels =
        bytes.empty() ? nullptr
                      : stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        world_.log().Warning("sprite " + file + ": cannot read its image " + file +
                             "; drawn as a plain rectangle");
        return {};
    }
    AtlasPlace place = atlas_.Place(w, h, pixels);
    stbi_image_free(pixels);
    if (!place.texture) {
        world_.log().Warning("sprite " + file + ": its image " + file +
                             " is larger than the canvas atlas; drawn as a plain rectangle");
        return {};
    }
    // Half a texel in from the edges, so the picture's own edge texels are what it ends in.
    const glm::vec2 half = glm::vec2(0.5f / static_cast<float>(TextureAtlas::kPageSize));
    place.uvLo += half;
    place.uvHi -= half;
    return place;
}

}  // namespace Desktop
