#pragma once
// The sprites a canvas draws, by key: the sprite asset and its PNG as a GL texture, loaded on
// first use and kept. A key with no asset, an asset with no image, or an image that is missing or
// unreadable draws as a plain rectangle; a bad file is logged once, not every frame.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/Sprite.h"

namespace Engine {
class World;
}

namespace Desktop {

struct SpriteTexture {
    std::shared_ptr<Engine::Sprite> sprite;  // null when the key names none
    GLuint texture = 0;                      // 0 when there are no pixels
};

class SpriteTextures {
  public:
    explicit SpriteTextures(Engine::World& world) : world_(world) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The sprite of `key` with its texture; needs a current GL context.
    const SpriteTexture& Get(const std::string& key);

  private:
    GLuint LoadPng(const std::string& key, const std::string& file);

    Engine::World& world_;
    std::unordered_map<std::string, SpriteTexture> cache_;
};

}  // namespace Desktop
