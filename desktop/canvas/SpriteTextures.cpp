#include "desktop/canvas/SpriteTextures.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/storage/FileRead.h"

// Our own copy of the decoder, local to this file, so no other user of stb in the program can
// clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace Desktop {

SpriteTextures::~SpriteTextures() {
    for (auto& [key, entry] : cache_)
        if (entry.texture) glDeleteTextures(1, &entry.texture);
}

const SpriteTexture& SpriteTextures::Get(const std::string& key) {
    auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    SpriteTexture entry;
    entry.sprite = Engine::Sprite::Load(world_, key);
    if (entry.sprite && !entry.sprite->image.empty())
        entry.texture = LoadPng(key, entry.sprite->image);
    return cache_.emplace(key, std::move(entry)).first->second;
}

GLuint SpriteTextures::LoadPng(const std::string& key, const std::string& file) {
    const std::string path = world_.resources().Resolve(Engine::Sprite::kFolder + file);
    const std::string bytes =
        Engine::ReadFile(path, Engine::kMaxImageFileBytes, &world_.log()).value_or("");
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels =
        bytes.empty() ? nullptr
                      : stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        world_.log().Warning("sprite " + key + ": cannot read its image " + file +
                             "; drawn as a plain rectangle");
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace Desktop
